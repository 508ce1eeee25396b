#include "artwork/page_texts.h"

#include <map>

namespace artwork {

namespace {

// One block per page, in course order: the page code, its title as a reminder,
// then one paragraph per narration step (three for a page without cues, shown
// all at once). The step layout sets the length a paragraph may have: up to 9
// steps stand in one wide column (two lines of about 85 characters), 10 to 28
// steps in two narrow columns (two lines of about 40), and the 34 steps of the
// cloud atlas get a single small line of about 50 each.
const std::map<std::string, std::vector<std::string>>& texts() {
  static const std::map<std::string, std::vector<std::string>> table = {
      // ---- Überblick in Filmen ----
      {"1000",  // Das Wetter in sechs Kurzfilmen
       {"Willkommen im Wetterkurs! Sechs kurze Filme zeigen dir, worum es geht.",
        "Film 1: die Stockwerke der Luft, von der Troposphäre bis in die Thermosphäre.",
        "Film 2: Die Sonne wärmt den Boden, und der Boden wärmt die Luft.",
        "Film 3: Aus einem Quellwölkchen wird ein Gewitter mit Blitz und Regen.",
        "Film 4: Vom Hoch zum Tief: So entsteht Wind.",
        "Film 5: Warmfront und Kaltfront ziehen über Europa.",
        "Film 6: So entsteht eine Wetterkarte.",
        "Gleich geht es weiter zum Hauptmenü. Jeden Film kannst du dir mit Ton noch einmal ansehen."}},

      // ---- Atmosphäre ----
      {"2100",  // Die Stockwerke der Atmosphäre
       {"Die Atmosphäre ist die Lufthülle der Erde. Nach oben wird sie immer dünner und geht allmählich in den Weltraum über.",
        "Nach dem Verlauf der Temperatur gliedert man sie in Stockwerke, die Sphären. Ihre Grenzen heißen Pausen.",
        "Von unten nach oben: Troposphäre, Stratosphäre, Mesosphäre und Thermosphäre.",
        "Mit der Höhe ändert sich die Temperatur. Die Kurve rechts zeigt, wie.",
        "In der Troposphäre wird es nach oben kälter, im Mittel um 0,65\u00a0°C pro 100\u00a0m.",
        "Hier spielt sich das Wetter ab. Schon in 5,5\u00a0km Höhe ist der Luftdruck nur noch halb so groß.",
        "An ihrer Obergrenze, der Tropopause in rund 11\u00a0km Höhe, ist es bei uns etwa −56\u00a0°C kalt."}},
      {"2110",  // Die Troposphäre
       {"Die Troposphäre ist das unterste Stockwerk. Über Mitteleuropa reicht sie bis in rund 11\u00a0km Höhe.",
        "Sie enthält rund drei Viertel der Masse der Atmosphäre und fast den ganzen Wasserdampf.",
        "Darum entstehen Wolken, Regen, Schnee und Gewitter fast nur in der Troposphäre.",
        "Über der Tropopause beginnt die Stratosphäre.",
        "Dort bleibt die Temperatur zunächst gleich, bei etwa −56\u00a0°C.",
        "Dann steigt sie mit der Höhe wieder an: Das Ozon nimmt UV-Strahlung auf.",
        "In 50\u00a0km Höhe, an der Stratopause, ist es fast 0\u00a0°C warm."}},
      {"2115",  // Stratosphäre und Ozonschicht
       {"Über der Tropopause liegt die Stratosphäre. In ihr liegt die Ozonschicht, etwa 15 bis 35\u00a0km hoch.",
        "Das Ozon nimmt die ultraviolette Strahlung der Sonne auf und schützt so das Leben am Boden.",
        "Dabei erwärmt es die Luft: Bis zur Stratopause in 50\u00a0km Höhe steigt die Temperatur auf fast 0\u00a0°C.",
        "Darüber folgt die Mesosphäre. Bis in 85\u00a0km Höhe wird es wieder kälter, bis unter −90\u00a0°C."}},
      {"2120",  // Mesosphäre und Thermosphäre
       {"Über der Mesopause in 85\u00a0km Höhe beginnt die Thermosphäre. Ihre Luft ist sehr dünn.",
        "Erst über etwa 120\u00a0km wird sie sehr heiß, bis über 1000\u00a0°C. Doch die Luft ist so dünn, dass man "
        "davon kaum etwas spüren würde."}},
      {"2125",  // Die Temperatur in der Höhe
       {"Die Temperatur verläuft im Zickzack: Sie fällt in der Troposphäre, steigt in der Stratosphäre, fällt "
        "darüber und steigt ganz oben wieder.",
        "Warm ist es dort, wo Strahlung aufgenommen wird: am Erdboden, in der Ozonschicht und in der Thermosphäre."}},
      {"2200",  // Die Gase der Luft
       {"Luft ist ein Gemisch aus Gasen. Trockene Luft besteht fast nur aus Stickstoff und Sauerstoff.",
        "Stickstoff macht rund 78\u00a0% der Luft aus.",
        "Sauerstoff hat einen Anteil von rund 21\u00a0%. Menschen und Tiere brauchen ihn zum Atmen.",
        "Das Edelgas Argon kommt auf knapp 1\u00a0%.",
        "Kohlenstoffdioxid hat nur gut 0,04\u00a0%, ist aber für den Treibhauseffekt sehr wichtig.",
        "Dazu kommt Wasserdampf. Sein Anteil schwankt je nach Ort und Wetter zwischen fast 0 und etwa 4\u00a0%.",
        "Bis in rund 100\u00a0km Höhe ist das Gemisch überall gleich. Nur Wasserdampf, Ozon und Staub schwanken stark."}},

      // ---- Zusammenfassung Atmosphäre ----
      {"2300",  // Die Atmosphäre im Überblick
       {"Die Atmosphäre ist die Lufthülle der Erde. Nach der Temperatur gliedert sie sich in Troposphäre, "
        "Stratosphäre, Mesosphäre und Thermosphäre.",
        "Das Wetter spielt sich in der Troposphäre ab. Die Ozonschicht in der Stratosphäre hält einen Großteil der "
        "UV-Strahlung ab.",
        "Trockene Luft besteht zu 78\u00a0% aus Stickstoff, zu 21\u00a0% aus Sauerstoff und zu knapp 1\u00a0% aus Argon. Dazu kommt "
        "Wasserdampf."}},
      {"2312",  // Die Lufthülle der Erde
       {"Die Erde ist von einer dünnen Lufthülle umgeben, der Atmosphäre. Die Schwerkraft hält sie fest.",
        "Die Luft wird mit der Höhe immer dünner, weil weniger Luft von oben auf ihr lastet.",
        "Schon unterhalb von 5,5\u00a0km Höhe liegt die Hälfte der gesamten Luft.",
        "Die Atmosphäre schützt vor UV-Strahlung und kleinen Meteoriten und hält die Wärme an der Erde.",
        "Ohne Atmosphäre gäbe es kein Wetter: keine Wolken, keinen Wind und keinen Regen."}},
      {"2314",  // Die Stockwerke der Atmosphäre
       {"Die Atmosphäre ist in Stockwerke gegliedert. Ihre Grenzen liegen dort, wo sich der Temperaturverlauf "
        "umkehrt.",
        "Troposphäre: vom Boden bis in 8 bis 17\u00a0km Höhe. Die Temperatur nimmt mit der Höhe ab.",
        "Tropopause: die Obergrenze des Wetters, über Mitteleuropa in rund 11\u00a0km Höhe.",
        "Stratosphäre: bis etwa 50\u00a0km. Wegen des Ozons wird es nach oben wieder wärmer.",
        "Mesosphäre: bis etwa 85\u00a0km. Mit bis unter −90\u00a0°C ist es hier so kalt wie nirgends sonst in der Atmosphäre.",
        "Thermosphäre: über 85\u00a0km. Die sehr dünne Luft wird von der Sonnenstrahlung stark erhitzt.",
        "Ganz außen geht die Atmosphäre ohne scharfe Grenze in den Weltraum über."}},
      {"2316",  // Stratosphäre und Ozonschicht
       {"Die Stratosphäre reicht von der Tropopause bis etwa 50\u00a0km Höhe. Sie ist sehr trocken und fast wolkenfrei.",
        "Die Ozonschicht nimmt UV-Strahlung der Sonne auf. Dadurch steigt die Temperatur mit der Höhe an.",
        "Ohne die Ozonschicht käme viel mehr schädliche UV-Strahlung bis zum Erdboden."}},
      {"2318",  // Die Troposphäre, Ort des Wetters
       {"In der Troposphäre steckt fast der ganze Wasserdampf. Nur hier bilden sich Wolken und Niederschlag.",
        "Die Temperatur sinkt um 0,65\u00a0°C pro 100\u00a0m, aufsteigende trockene Luft kühlt um 1\u00a0°C ab: Die Luft "
        "ist stabil. Erst warmer Boden hebt sie."}},
      {"2320",  // Die Gase der Luft
       {"Luft ist kein einzelnes Gas, sondern ein Gemisch aus mehreren Gasen.",
        "Stickstoff: rund 78\u00a0%. Er reagiert kaum und verdünnt den Sauerstoff.",
        "Sauerstoff: rund 21\u00a0%. Menschen, Tiere und jedes Feuer brauchen ihn.",
        "Argon: knapp 1\u00a0%. Das Edelgas verbindet sich mit fast nichts.",
        "Kohlenstoffdioxid: gut 0,04\u00a0%. Es hält Wärmestrahlung in der Atmosphäre zurück.",
        "Wasserdampf: 0 bis 4\u00a0%. Ohne ihn gäbe es keine Wolken und keinen Niederschlag.",
        "Dazu kommen Spurengase wie Methan und Ozon und winzige Schwebteilchen wie Staub und Salz."}},

      // ---- Strahlung und Temperatur ----
      {"3100",  // Die Strahlung der Sonne
       {"Die Sonne ist eine riesige Gaskugel mit einer etwa 5500\u00a0°C heißen Oberfläche. Sie strahlt Energie ab.",
        "Nur ein winziger Teil davon trifft die Erde: am Oberrand der Atmosphäre rund 1360 Watt pro Quadratmeter.",
        "Für die 150 Millionen Kilometer bis zu uns braucht das Licht etwa acht Minuten.",
        "Es kommt als sichtbares Licht, als Wärmestrahlung und zu einem kleinen Teil als UV-Strahlung an.",
        "Wolken werfen einen Teil des Lichts gleich wieder ins All zurück.",
        "Der Boden nimmt die Strahlung auf und erwärmt sich, umso stärker, je steiler die Sonne steht.",
        "Vom warmen Boden aus wird die Luft darüber erwärmt. Darum ist es mittags wärmer als morgens."}},
      {"3110",  // Die Strahlungsbilanz der Erde
       {"Die Erde erhält Energie von der Sonne und gibt selbst Energie ab. Im Mittel hält sich beides die Waage.",
        "Rund 30\u00a0% der Sonnenstrahlung werfen Wolken, Luft und Boden gleich wieder ins All zurück.",
        "Etwa ein Fünftel nimmt die Atmosphäre auf, vor allem Wasserdampf, Wolken und Ozon.",
        "Rund die Hälfte erreicht den Erdboden und erwärmt ihn.",
        "Der erwärmte Boden gibt die Energie als unsichtbare Wärmestrahlung ab, als Infrarotstrahlung.",
        "Wasserdampf, Kohlenstoffdioxid und Wolken nehmen diese Wärmestrahlung auf und strahlen einen Teil zum Boden "
        "zurück.",
        "Dieser natürliche Treibhauseffekt hebt die Mitteltemperatur der Erde von etwa −18\u00a0°C auf rund +15\u00a0°C.",
        "Mehr Treibhausgase halten mehr Wärme zurück. Darum erwärmt sich das Klima, seit der Mensch mehr davon "
        "freisetzt."}},
      {"3200",  // Wie die Luft erwärmt wird
       {"Das Sonnenlicht durchdringt die Luft, ohne sie stark zu erwärmen.",
        "Es trifft auf den Boden, wird dort aufgenommen und erwärmt ihn.",
        "Der warme Boden gibt seine Wärme an die Luftschicht direkt darüber ab.",
        "Die erwärmte Luft dehnt sich aus, wird leichter und steigt auf. Kühlere Luft sinkt nach.",
        "Außerdem strahlt der Boden Wärme ab. Wasserdampf und Kohlenstoffdioxid in der Luft nehmen sie auf.",
        "Die Luft wird also von unten geheizt, wie Wasser im Topf auf der Herdplatte. Darum ist es unten meist "
        "wärmer."}},
      {"3210",  // Der Tagesgang der Temperatur
       {"Nach Sonnenaufgang erwärmt sich der Boden und mit ihm die Luft. Die Temperatur steigt.",
        "Am wärmsten ist es erst am frühen Nachmittag: Bis dahin nimmt der Boden mehr Wärme auf, als er abgibt.",
        "Nachts kühlt der Boden durch Ausstrahlung ab. Am kältesten ist es kurz nach Sonnenaufgang."}},
      {"3215",  // Land und Meer erwärmen sich verschieden
       {"Wasser braucht viel mehr Energie als Gestein oder Erde, um sich um 1\u00a0°C zu erwärmen.",
        "Die Sonnenstrahlung dringt tief ins Wasser ein, und Wellen und Strömungen verteilen die Wärme.",
        "Auf dem Land bleibt die Wärme in einer dünnen Schicht an der Oberfläche.",
        "Deshalb wird das Land am Tag und im Sommer rasch warm und kühlt nachts und im Winter rasch ab.",
        "Das Meer gleicht aus: Küsten haben mildere Winter und kühlere Sommer als das Innere der Kontinente."}},

      // ---- Zusammenfassung Strahlung und Temperatur ----
      {"3300",  // Strahlung und Temperatur im Überblick
       {"Die Sonne liefert die Energie für das Wetter. Wie viel davon ankommt, hängt vom Sonnenstand ab.",
        "Die Luft wird vom Boden her erwärmt. Treibhausgase halten einen Teil der Wärmestrahlung der Erde zurück.",
        "Die Temperatur hat einen Tages- und einen Jahresgang. Land erwärmt sich schneller und kühlt "
        "schneller ab als das Meer."}},
      {"3310",  // Die Strahlung der Sonne
       {"Die Sonne sendet vor allem sichtbares Licht und Wärmestrahlung aus, dazu ein wenig UV-Strahlung.",
        "Je höher die Sonne steht, desto mehr Energie fällt auf jeden Quadratmeter des Bodens."}},
      {"3312",  // Die Strahlungsbilanz
       {"Die Sonne strahlt Energie zur Erde.",
        "Rund 30\u00a0% davon gehen gleich zurück ins All.",
        "Das meiste davon werfen Wolken zurück.",
        "Auch Schnee und Eis spiegeln viel Licht.",
        "Etwa ein Fünftel nimmt die Luft auf.",
        "Rund die Hälfte erwärmt den Erdboden.",
        "Der Boden strahlt Wärme als Infrarot ab.",
        "Treibhausgase senden einen Teil davon zum Boden zurück.",
        "Verdunstung und Aufwinde tragen Wärme nach oben.",
        "Im Mittel gibt die Erde so viel Energie ab, wie sie erhält."}},
      {"3314",  // Der Treibhauseffekt
       {"Wasserdampf, Kohlenstoffdioxid und andere Treibhausgase halten Wärme zurück. Ohne sie hätte die Erde −18\u00a0°C "
        "statt +15\u00a0°C."}},
      {"3316",  // Die Erwärmung der Luft
       {"Die Sonne erwärmt zuerst den Boden. Von ihm aus wird die Luft erwärmt; sie steigt auf und trägt die Wärme "
        "nach oben."}},
      {"3318",  // Der Tagesgang der Temperatur
       {"Am kältesten ist es kurz nach Sonnenaufgang, am wärmsten am frühen Nachmittag. Nachts kühlt der Boden durch "
        "Ausstrahlung ab."}},
      {"3320",  // Land und Meer
       {"Wasser speichert viel mehr Wärme als Land.",
        "Sonnenlicht dringt mehrere Meter tief ins Wasser ein.",
        "Wellen und Strömungen mischen die Wärme in die Tiefe.",
        "Verdunstung kühlt die Meeresoberfläche.",
        "Das Land erwärmt sich nur in einer dünnen Schicht.",
        "Im Sommer ist das Land wärmer als das Meer.",
        "Im Winter ist das Meer wärmer als das Land.",
        "Seeklima: milde Winter, kühle Sommer, viel Regen.",
        "Landklima: kalte Winter, heiße Sommer, weniger Regen.",
        "In Mitteleuropa wird das Klima nach Osten kontinentaler."}},

      // ---- Luftfeuchtigkeit, Wolken und Niederschlag ----
      {"4100",  // Wasserdampf in der Luft
       {"Luft enthält immer etwas Wasserdampf. Er ist ein unsichtbares Gas, anders als Nebel oder Wolken.",
        "Wasserdampf gelangt durch Verdunstung in die Luft: aus Meeren, Seen, feuchten Böden und Pflanzen.",
        "Warme Luft kann viel mehr Wasserdampf aufnehmen als kalte.",
        "Bei 30\u00a0°C sind es bis zu 30\u00a0g pro Kubikmeter Luft, bei 0\u00a0°C nur knapp 5\u00a0g."}},
      {"4110",  // Absolute und relative Feuchte
       {"Wie feucht die Luft ist, lässt sich auf zwei Arten angeben.",
        "Die absolute Feuchte sagt, wie viel Gramm Wasserdampf in einem Kubikmeter Luft enthalten sind.",
        "Die Höchstmenge, die Luft aufnehmen kann, heißt Sättigungsmenge. Sie hängt von der Temperatur ab.",
        "Die relative Feuchte vergleicht die enthaltene Menge mit der Höchstmenge und wird in Prozent angegeben.",
        "Ein Beispiel: Ein Kubikmeter Luft von 20\u00a0°C kann gut 17\u00a0g Wasserdampf aufnehmen.",
        "Enthält er 8,6\u00a0g, beträgt die relative Feuchte 50\u00a0%.",
        "Bei 100\u00a0% ist die Luft gesättigt. Mehr Wasserdampf kann sie nicht aufnehmen.",
        "Kühlt die Luft ab, bleibt die absolute Feuchte gleich, aber die relative Feuchte steigt.",
        "Deshalb ist die relative Feuchte meist frühmorgens am höchsten und nachmittags am niedrigsten."}},
      {"4120",  // Der Taupunkt
       {"Kühlt Luft ab, steigt ihre relative Feuchte.",
        "Bei einer bestimmten Temperatur erreicht sie 100\u00a0%.",
        "Diese Temperatur heißt Taupunkt.",
        "Unter dem Taupunkt kondensiert Wasserdampf.",
        "Es bilden sich Tau, Nebel oder Wolken.",
        "Beispiel: Luft von 20\u00a0°C mit 50\u00a0% Feuchte.",
        "Sie enthält 8,6\u00a0g Wasserdampf pro Kubikmeter.",
        "Bei etwa 9\u00a0°C ist sie damit gesättigt.",
        "Ihr Taupunkt liegt also bei etwa 9\u00a0°C.",
        "Je feuchter die Luft, desto näher liegt der Taupunkt an der Temperatur.",
        "Ein kaltes Glas beschlägt: Es kühlt die Luft unter den Taupunkt.",
        "Liegt der Taupunkt unter 0\u00a0°C, bildet sich Reif statt Tau."}},
      {"4145",  // Verdunsten und Kondensieren
       {"Beim Verdunsten wird flüssiges Wasser zu Wasserdampf. Die nötige Wärme wird der Umgebung entzogen, sie kühlt "
        "ab.",
        "Beim Kondensieren wird Wasserdampf wieder flüssig. Dabei wird diese Wärme wieder frei und erwärmt die Luft."}},
      {"4220",  // Aufsteigende Luft kühlt ab
       {"Mit der Höhe nimmt der Luftdruck ab. Steigt Luft auf, dehnt sie sich deshalb aus.",
        "Beim Ausdehnen verbraucht die Luft Energie und kühlt ab, ohne dass sie Wärme nach außen abgibt.",
        "Ungesättigte Luft kühlt so um rund 1\u00a0°C pro 100\u00a0m Aufstieg ab.",
        "Umgekehrt wird absinkende Luft zusammengedrückt und erwärmt sich um 1\u00a0°C pro 100\u00a0m.",
        "In gesättigter Luft wird beim Kondensieren Wärme frei. Sie kühlt dann nur um etwa 0,6\u00a0°C pro 100\u00a0m ab.",
        "Steigt Luft weit genug auf, kühlt sie bis zum Taupunkt ab. Dann bildet sich eine Wolke."}},
      {"4235",  // Vom Wasserdampf zum Wolkentropfen
       {"Aufsteigende Luft kühlt bis zum Taupunkt ab.",
        "Diese Höhe heißt Kondensationsniveau.",
        "Hier beginnt der Wasserdampf zu kondensieren.",
        "Dazu braucht er winzige Kondensationskerne.",
        "Das sind Staub, Ruß, Pollen oder Meersalz.",
        "An jedem Kern wächst ein Wolkentröpfchen.",
        "Ein Wolkentröpfchen misst nur etwa 0,01\u00a0mm.",
        "Milliarden davon bilden eine sichtbare Wolke.",
        "Die Wolkenuntergrenze zeigt das Kondensationsniveau.",
        "In großer Höhe und bei Frost entstehen Eiskristalle."}},
      {"4300",  // Warum Luft aufsteigt
       {"Der Boden erwärmt die Luft über ihm. Ist sie wärmer und leichter als ihre Umgebung, steigt sie auf: Thermik.",
        "Beim Aufsteigen dehnt sich die Luft aus und kühlt ab. Solange sie wärmer bleibt als ringsum, steigt sie "
        "weiter.",
        "Luft wird auch gehoben, wenn Wind sie gegen ein Gebirge treibt oder sie an einer Front auf kalte Luft "
        "aufgleitet."}},
      {"4305",  // Thermik
       {"Die Sonne erwärmt den Boden unterschiedlich stark: Äcker, Asphalt und Felsen werden wärmer als Wiesen oder "
        "Wald.",
        "Über den warmen Flächen wird die Luft leichter als ringsum. Sie löst sich als Blase vom Boden und steigt "
        "auf.",
        "Beim Aufsteigen dehnt sie sich aus und kühlt ab, um etwa 1\u00a0°C pro 100\u00a0m.",
        "Erreicht sie ihren Taupunkt, kondensiert der Wasserdampf zu winzigen Wolkentröpfchen.",
        "Eine Quellwolke entsteht. Segelflieger und Greifvögel nutzen die Thermik darunter, um ohne Antrieb zu "
        "steigen."}},
      {"4310",  // Luft am Gebirge
       {"Trifft Wind auf ein Gebirge, muss die Luft daran aufsteigen. Man spricht von Stau.",
        "Auf der Luvseite, die dem Wind zugewandt ist, kühlt die Luft ab. Es bilden sich Wolken, oft regnet es.",
        "Auf der Leeseite sinkt die Luft ab und erwärmt sich. Die Wolken lösen sich auf.",
        "Darum ist es auf der Luvseite eines Gebirges nasser. Im Lee liegt oft ein trockener Regenschatten."}},
      {"4315",  // Quellwolken
       {"Quellwolken entstehen, wenn Luft an einzelnen Stellen kräftig aufsteigt.",
        "Ihr Fachname ist Cumulus, lateinisch für Haufen.",
        "Sie haben eine flache, dunklere Unterseite. Dort liegt das Kondensationsniveau.",
        "Nach oben quellen sie wie Blumenkohl auf und leuchten in der Sonne strahlend weiß.",
        "Schönwetterwolken bilden sich am Vormittag und lösen sich am Abend wieder auf.",
        "Ist die Luft feucht und labil, wachsen sie hoch hinauf und werden zu Schauer- und Gewitterwolken.",
        "Aus großen Quellwolken fällt Niederschlag als kurzer, kräftiger Schauer."}},
      {"4325",  // Schichtwolken
       {"Schichtwolken entstehen, wo Luft großflächig und langsam aufsteigt.",
        "Das geschieht vor allem an einer Warmfront.",
        "Sie bedecken den Himmel oft als graue Decke.",
        "Ihr Grundwort ist Stratus: ausgebreitet.",
        "Hohe Schichtwolken aus Eis: Cirrostratus.",
        "In mittlerer Höhe liegt der Altostratus.",
        "Nimbostratus bringt anhaltenden Regen oder Schnee.",
        "Tiefer Stratus sieht aus wie Hochnebel.",
        "Aus Stratus fällt höchstens Nieselregen.",
        "Unter einer warmen Sperrschicht breiten sich Wolken flach aus."}},
      {"4340",  // Nebel
       {"Nebel ist eine Wolke, die auf dem Boden aufliegt. Von Nebel spricht man, wenn die Sicht unter 1\u00a0km sinkt.",
        "Strahlungsnebel entsteht in klaren, windstillen Nächten, wenn der Boden die Luft bis zum Taupunkt abkühlt.",
        "Er bildet sich vor allem im Herbst in Tälern und Niederungen und löst sich oft am Vormittag auf."}},
      {"4345",  // Dunst und Sichtweite
       {"Die Sichtweite gibt an, wie weit man ein dunkles Ziel vor dem Himmel noch erkennen kann.",
        "In sehr klarer Luft reicht die Sicht mehr als 50\u00a0km weit.",
        "Dunst trübt die Luft, die Sicht bleibt aber über 1\u00a0km.",
        "Feuchter Dunst besteht aus winzigen Tröpfchen an Kondensationskernen, oft schon ab 80\u00a0% relativer Feuchte.",
        "Trockener Dunst entsteht durch Staub, Rauch oder Ruß in der Luft.",
        "Sinkt die Sicht unter 1\u00a0km, spricht man von Nebel.",
        "Hinter einer Kaltfront ist die Sicht oft besonders gut, weil frische Luft den Dunst fortträgt."}},
      {"4400",  // Vom Wolkentropfen zum Regentropfen
       {"Wolkentröpfchen sind so klein und leicht, dass sie schweben. Schon schwache Aufwinde tragen sie.",
        "Ein Regentropfen enthält etwa eine Million Wolkentröpfchen.",
        "In warmen Wolken stoßen Tröpfchen zusammen und fließen zu größeren Tropfen zusammen.",
        "In kalten Wolken wachsen Eiskristalle auf Kosten unterkühlter Tröpfchen und werden zu Schneeflocken.",
        "Sind Tropfen oder Flocken schwer genug, fallen sie. Schneeflocken schmelzen unterwegs oft zu Regen."}},
      {"4410",  // Wolken in drei Stockwerken
       {"Man ordnet die Wolken nach der Höhe ihrer Untergrenze in drei Stockwerke.",
        "Hohe Wolken beginnen bei uns in etwa 5 bis 13\u00a0km Höhe. Sie bestehen aus Eiskristallen.",
        "Zu ihnen gehören Cirrus, Cirrocumulus und Cirrostratus.",
        "Mittelhohe Wolken liegen in etwa 2 bis 7\u00a0km Höhe: Altocumulus und Altostratus.",
        "Tiefe Wolken liegen unter 2\u00a0km: Stratocumulus und Stratus.",
        "Cumulus, Cumulonimbus und Nimbostratus können vom tiefen bis ins hohe Stockwerk reichen.",
        "Die Vorsilbe Cirro- steht für das hohe, Alto- für das mittlere Stockwerk."}},
      {"4415",  // Die Wolken einer Warmfront
       {"An der Warmfront gleitet Warmluft auf Kaltluft auf.",
        "Die Aufgleitfläche ist sehr flach geneigt.",
        "Darum kündigt sich die Front früh an.",
        "Zuerst erscheinen hohe Cirren, bis 1000\u00a0km voraus.",
        "Dann zieht Cirrostratus auf, ein feiner Schleier.",
        "Um Sonne und Mond zeigt sich oft ein Halo.",
        "Der Schleier verdichtet sich zu Altostratus.",
        "Die Sonne scheint wie durch Milchglas.",
        "Die Wolkenuntergrenze sinkt immer tiefer.",
        "Dann folgt der dunkle Nimbostratus.",
        "Aus ihm fällt lang anhaltender Regen.",
        "Darunter ziehen oft tiefe Wolkenfetzen."}},
      {"4425",  // Die Wolkengattungen
       {"Wolken werden weltweit mit lateinischen Namen benannt. Man unterscheidet zehn Wolkengattungen.",
        "Sie sind nach der Höhe geordnet, in der sie entstehen: hoch, mittelhoch und tief.",
        "Und nach ihrer Form: Cumulus heißt Haufen, Stratus Schicht, Cirrus Haarlocke. Nimbus steht für Regen.",
        "Wähle eine Wolke im Bild.",
        "Rechts erscheint sie mit ihrem Namen und der Höhe, in der sie vorkommt."}},
      {"4440",  // Die Gewitterwolke
       {"Die Gewitterwolke heißt Cumulonimbus. Sie wächst aus einer Quellwolke bis an die Tropopause, bei uns 10 bis "
        "12\u00a0km hoch.",
        "Oben breitet sie sich als Amboss aus Eis aus. In ihr toben starke Auf- und Abwinde; sie bringt Blitze, "
        "Starkregen und oft Hagel."}},
      {"4445",  // Gewitter und Starkregen
       {"Gewitter entstehen, wenn feuchtwarme Luft kräftig aufsteigt, etwa an heißen Sommertagen oder an einer Kaltfront.",
        "Die Wolke bringt Starkregen und oft Hagel. Blitze gleichen die elektrische Spannung in ihr aus.",
        "Kalte Fallböen stürzen aus der Wolke herab und breiten sich am Boden aus.",
        "Nach etwa einer Stunde ist ein einzelnes Gewitter meist vorbei: Der Abwind hat den Aufwind erstickt."}},
      {"4450",  // Schnee, Graupel und Hagel
       {"Schnee entsteht, wenn Eiskristalle in der Wolke wachsen und zu Flocken verhaken. Er fällt, wenn es bis "
        "zum Boden kalt genug ist.",
        "Graupel sind Eiskristalle, an denen unterkühlte Tröpfchen festfrieren: weiche, weiße Körnchen von 2 bis "
        "5\u00a0mm.",
        "Hagel bildet sich in Gewitterwolken: Starke Aufwinde tragen Eiskörner immer wieder hoch, bis sie 5\u00a0mm und "
        "größer sind."}},
      {"4455",  // Niederschlag an der Warmfront
       {"Vor der Warmfront gleitet warme, feuchte Luft langsam auf die kältere Luft auf. Dabei kühlt sie ab.",
        "Zuerst erscheinen hohe Federwolken, die Cirren, oft 1000\u00a0km vor der Front.",
        "Dann zieht ein feiner Schleier aus Cirrostratus auf.",
        "Die Wolken werden dichter und tiefer: Altostratus.",
        "Tief und dunkel zieht der Nimbostratus heran.",
        "Es regnet lange und gleichmäßig: Landregen, oft auf 300\u00a0km Breite. Im Winter fällt zuerst Schnee.",
        "Ist die Front durchgezogen, wird es wärmer, und der Regen lässt nach.",
        "So zieht eine Warmfront über uns hinweg."}},
      {"4460",  // Niederschlag an der Kaltfront
       {"An der Kaltfront schiebt sich kalte Luft wie ein Keil unter die warme Luft und hebt sie rasch an.",
        "Es entstehen hoch aufquellende Wolken bis hin zu Gewitterwolken.",
        "Der Niederschlag fällt als kräftiger Schauer, oft mit Gewitter und Böen, im Winter auch als Graupel.",
        "Das Regenband ist schmal und zieht rasch durch. Danach wird es kühler, und die Sicht wird klar."}},

      // ---- Zusammenfassung Feuchte, Wolken und Niederschlag ----
      {"4500",  // Feuchte, Wolken und Niederschlag im Überblick
       {"Luft enthält unsichtbaren Wasserdampf. Kühlt sie bis zum Taupunkt ab, kondensiert er zu Tröpfchen.",
        "Aufsteigende Luft kühlt ab. Durch Thermik, an Gebirgen und an Fronten entstehen so Quell- und "
        "Schichtwolken.",
        "Wachsen Tröpfchen oder Eiskristalle genügend an, fallen sie als Regen, Schnee, Graupel oder Hagel."}},
      {"4512",  // Wasserdampf in der Luft
       {"Wasserdampf ist ein unsichtbares Gas. Warme Luft kann viel mehr davon aufnehmen als kalte."}},
      {"4514",  // Die relative Feuchte
       {"Luft kann nur begrenzt Wasserdampf aufnehmen.",
        "Die Höchstmenge hängt von der Temperatur ab.",
        "Bei 0\u00a0°C: knapp 5\u00a0g pro Kubikmeter.",
        "Bei 10\u00a0°C: gut 9\u00a0g pro Kubikmeter.",
        "Bei 20\u00a0°C: gut 17\u00a0g pro Kubikmeter.",
        "Bei 30\u00a0°C: rund 30\u00a0g pro Kubikmeter.",
        "Relative Feuchte: enthaltene zu möglicher Menge.",
        "50\u00a0% heißt: halb so viel Dampf wie möglich.",
        "Wird die Luft wärmer, sinkt die relative Feuchte.",
        "Kühlt sie ab, steigt die relative Feuchte."}},
      {"4516",  // Der Taupunkt
       {"Der Taupunkt ist die Temperatur, bis zu der Luft abkühlen muss, damit sie gesättigt ist.",
        "Bei dieser Temperatur beträgt die relative Feuchte 100\u00a0%.",
        "Kühlt die Luft weiter ab, kondensiert Wasserdampf zu Tröpfchen.",
        "Am Boden bildet sich Tau, in der Luft Nebel oder Wolken.",
        "Je mehr Wasserdampf die Luft enthält, desto höher liegt ihr Taupunkt.",
        "Liegt der Taupunkt nahe an der Lufttemperatur, ist die Luft sehr feucht. Nebel ist dann nicht weit."}},
      {"4522",  // Wie Wolken entstehen
       {"Luft steigt auf, etwa durch Thermik oder am Berg.",
        "Mit der Höhe sinkt der Druck, die Luft dehnt sich.",
        "Dabei kühlt sie um etwa 1\u00a0°C pro 100\u00a0m ab.",
        "Ihre relative Feuchte steigt.",
        "Am Taupunkt ist die Luft gesättigt.",
        "Dort liegt die Untergrenze der Wolke.",
        "Wasserdampf kondensiert an winzigen Kernen.",
        "Es entstehen Milliarden Wolkentröpfchen.",
        "Beim Kondensieren wird Wärme frei.",
        "Die Wolkenluft bleibt wärmer und steigt weiter."}},
      {"4524",  // Nebel
       {"Nebel ist eine Wolke am Boden. Die Sicht beträgt weniger als 1\u00a0km.",
        "Strahlungsnebel entsteht in klaren, ruhigen Nächten, wenn der Boden die Luft bis zum Taupunkt abkühlt.",
        "Advektionsnebel entsteht, wenn feuchte, milde Luft über kalten Boden oder kaltes Wasser strömt."}},
      {"4530",  // Der Wolkenatlas
       {"Der Wolkenatlas zeigt Wolken und Niederschlag.",
        "Hohe Wolken: über etwa 5\u00a0km, aus Eis.",
        "Cirrus: feine, weiße Fäden und Federn.",
        "Cirren ziehen oft einer Warmfront voraus.",
        "Cirrocumulus: kleine weiße Flöckchen.",
        "Ihre Flöckchen zeigen keine Schattenseiten.",
        "Cirrostratus: dünner, milchiger Schleier.",
        "Um die Sonne zeigt sich oft ein Halo.",
        "Mittelhohe Wolken: etwa 2 bis 7\u00a0km hoch.",
        "Altocumulus: grobe Schäfchenwolken.",
        "Ihre Ballen haben oft graue Schattenseiten.",
        "Altostratus: graue, gleichmäßige Schicht.",
        "Die Sonne scheint wie durch Milchglas.",
        "Tiefe Wolken: unter etwa 2\u00a0km.",
        "Stratocumulus: graue Ballen und Walzen.",
        "Stratus: tiefe graue Schicht wie Hochnebel.",
        "Aus Stratus fällt höchstens Niesel.",
        "Nimbostratus: dunkle, dicke Regenwolke.",
        "Er bringt lang anhaltenden Regen oder Schnee.",
        "Cumulus: Quellwolke mit flacher Basis.",
        "Cumuluswolken bilden sich an sonnigen Tagen.",
        "Cumulonimbus: die mächtige Gewitterwolke.",
        "Oben breitet sie sich als Amboss aus.",
        "Nun zu den Formen des Niederschlags.",
        "Regen: Tropfen ab 0,5\u00a0mm Durchmesser.",
        "Niesel: sehr feine Tropfen unter 0,5\u00a0mm.",
        "Schnee: Eiskristalle, zu Flocken verhakt.",
        "Graupel: weiche weiße Körnchen, 2 bis 5\u00a0mm.",
        "Graupel fällt meist in Schauern.",
        "Hagel: Eiskörner ab 5\u00a0mm Durchmesser.",
        "Hagel fällt fast nur aus Gewitterwolken.",
        "Tau: Tröpfchen auf kühlen Flächen.",
        "Reif: Eis, das sich bei Frost direkt absetzt.",
        "Wolken verraten, wie das Wetter sich ändert."}},
      {"4540",  // Die zehn Wolkengattungen
       {"Hohe Wolken aus Eis: Cirrus, Cirrocumulus und Cirrostratus.",
        "Mittelhohe Wolken: Altocumulus und Altostratus.",
        "Tiefe Wolken: Stratocumulus und Stratus.",
        "Über mehrere Stockwerke reichen Nimbostratus, Cumulus und Cumulonimbus."}},
      {"4541",  // Cirrus
       {"Cirren sind hohe Eiswolken aus feinen weißen Fäden oder Federn. Ziehen sie auf und verdichten sich, naht "
        "oft eine Warmfront."}},
      {"4542",  // Cirrocumulus
       {"Cirrocumuluswolken sind hohe Wolken aus sehr kleinen, weißen Flocken oder Bällchen.",
        "Sie liegen in Reihen oder Feldern und bilden die feinste Art der Schäfchenwolken.",
        "Anders als Altocumulus zeigen sie keine grauen Schattenseiten.",
        "Sie bestehen überwiegend aus Eiskristallen und sind eher selten zu sehen."}},
      {"4543",  // Cirrostratus
       {"Cirrostratus ist ein dünner, weißlicher Schleier aus Eis, der den Himmel ganz oder teilweise bedeckt.",
        "Die Sonne bleibt sichtbar und zeigt oft einen Halo. Der Schleier kündigt häufig eine Warmfront an."}},
      {"4544",  // Altocumulus
       {"Altocumuluswolken sind mittelhohe Wolken in etwa 2 bis 7\u00a0km Höhe.",
        "Sie bestehen aus weißen oder grauen Ballen, Walzen oder Schollen.",
        "Die Ballen sind größer als beim Cirrocumulus und an der Unterseite oft schattig.",
        "Sie bestehen meist aus Wassertröpfchen, die oft unterkühlt sind.",
        "Man nennt sie auch grobe Schäfchenwolken.",
        "Türmchenförmige Altocumuluswolken am Morgen können auf spätere Gewitter hinweisen."}},
      {"4545",  // Altostratus
       {"Altostratus ist eine graue oder bläuliche Wolkenschicht in mittlerer Höhe.",
        "Die Sonne scheint nur schwach wie durch Milchglas, ohne Halo. Schatten gibt es keine mehr.",
        "Altostratus folgt vor einer Warmfront oft auf Cirrostratus. Aus ihm kann leichter Regen fallen."}},
      {"4550",  // Nimbostratus
       {"Nimbostratus ist eine dunkelgraue, dicke Wolkenschicht, die den ganzen Himmel bedeckt.",
        "Sie ist so dicht, dass die Sonne völlig verdeckt ist. Darunter ziehen oft tiefe Wolkenfetzen.",
        "Aus Nimbostratus fällt lang anhaltender Regen oder Schnee, typisch vor einer Warmfront."}},
      {"4551",  // Stratocumulus
       {"Stratocumulus ist eine tiefe Wolke aus grauen oder weißlichen Ballen, Walzen oder Schollen.",
        "Zwischen den Teilen bleiben oft Lücken, durch die blauer Himmel zu sehen ist.",
        "Stratocumulus ist die häufigste Wolke. Aus ihm fällt selten mehr als leichter Regen oder Niesel."}},
      {"4552",  // Stratus
       {"Stratus ist eine tiefe, gleichmäßig graue Wolkenschicht, oft nur wenige hundert Meter über dem Boden.",
        "Er sieht aus wie Nebel, der nicht bis zum Boden reicht, und heißt darum auch Hochnebel.",
        "Aus Stratus fällt höchstens Nieselregen oder feiner Schnee. Im Winter hält er sich oft tagelang."}},
      {"4553",  // Cumulus
       {"Cumuluswolken sind Quellwolken mit flacher Unterseite und einer Oberseite, die wie Blumenkohl gewölbt ist.",
        "Sie entstehen durch Thermik an sonnigen Tagen und lösen sich abends oft wieder auf.",
        "Kleine Cumuluswolken bedeuten schönes Wetter. Wachsen sie hoch auf, können Schauer folgen."}},
      {"4554",  // Cumulonimbus
       {"Cumulonimbus ist die Gewitterwolke. Sie reicht vom tiefen Stockwerk bis an die Tropopause.",
        "Oben vereist sie und breitet sich zu einem Amboss aus.",
        "Sie bringt Blitz und Donner, Starkregen, Sturmböen und manchmal Hagel."}},
      {"4555",  // Regen und Niesel
       {"Regen besteht aus Wassertropfen von mindestens 0,5\u00a0mm Durchmesser.",
        "Niesel besteht aus sehr feinen, dicht fallenden Tröpfchen unter 0,5\u00a0mm. Er fällt vor allem aus Stratus.",
        "Regen fällt als Landregen aus Schichtwolken oder als Schauer aus Quellwolken."}},
      {"4556",  // Schnee
       {"Schnee besteht aus Eiskristallen, meist sechsstrahligen Sternchen, die sich zu Flocken verhaken.",
        "Die Kristalle wachsen in der Wolke, wenn sich Wasserdampf direkt als Eis an ihnen absetzt.",
        "Schnee erreicht den Boden, wenn die Luft darunter kaum wärmer als 0\u00a0°C ist. Sonst schmilzt er zu Regen."}},
      {"4557",  // Graupel
       {"Graupel sind weiße, undurchsichtige Eiskörnchen von 2 bis 5\u00a0mm Durchmesser.",
        "Sie entstehen, wenn unterkühlte Wassertröpfchen an Schneekristallen festfrieren.",
        "Graupel fällt in Schauern, vor allem im Frühjahr bei Aprilwetter."}},
      {"4558",  // Hagel
       {"Hagel besteht aus Eiskörnern von 5\u00a0mm Durchmesser und mehr, manchmal so groß wie Tennisbälle.",
        "Er entsteht in Gewitterwolken mit starken Aufwinden, die die Körner lange in der Wolke halten.",
        "Dabei frieren unterkühlte Tröpfchen an, die Körner wachsen Schicht um Schicht. Hagel kann große Schäden "
        "anrichten."}},
      {"4559",  // Tau und Reif
       {"Tau und Reif fallen nicht aus Wolken, sondern setzen sich direkt am Boden und an Pflanzen ab.",
        "Tau bildet sich in klaren Nächten, wenn Flächen unter den Taupunkt der Luft abkühlen.",
        "Reif entsteht bei Frost: Der Wasserdampf wird direkt zu Eiskristallen."}},

      // ---- Luftdruck und Wind ----
      {"5100",  // Was ist Luftdruck?
       {"Luft hat ein Gewicht. Die ganze Luftsäule über uns drückt auf den Boden: Das ist der Luftdruck.",
        "Er wird in Hektopascal gemessen, kurz hPa. Auf Meereshöhe beträgt er im Mittel 1013\u00a0hPa.",
        "Mit der Höhe nimmt der Luftdruck ab, weil weniger Luft darüber liegt. In 5,5\u00a0km Höhe ist es nur noch die "
        "Hälfte.",
        "Man misst ihn mit einem Barometer. Für die Wetterkarte wird er auf Meereshöhe umgerechnet."}},
      {"5200",  // Hoch und Tief
       {"Der Luftdruck ist nicht überall gleich. Gebiete mit hohem Druck heißen Hoch, mit tiefem Druck Tief.",
        "Am Boden strömt die Luft vom Hoch zum Tief: Das ist Wind. Je größer der Druckunterschied, desto stärker.",
        "Im Hoch sinkt die Luft ab, und Wolken lösen sich auf. Im Tief steigt sie auf, und Wolken bilden sich.",
        "Am Boden weht der Wind vom Hoch zum Tief, in der Höhe fließt die Luft zurück zum Hoch.",
        "Zusammen ergeben Absinken, Aufsteigen und Wind einen Kreislauf."}},
      {"5205",  // Aufwind und Abwind
       {"Über dem Tief steigt warme Luft auf. Am Boden strömt Luft von allen Seiten nach.",
        "Die aufsteigende Luft kühlt ab. Es bilden sich Wolken und Niederschlag.",
        "Weil die Luft nach oben abströmt, bleibt der Luftdruck am Boden tief: ein Tief.",
        "Über dem Hoch sinkt Luft ab. Sie wird zusammengedrückt und erwärmt sich, die Wolken lösen sich auf.",
        "Die sinkende Luft drückt auf den Boden: Der Luftdruck ist hoch, ein Hoch.",
        "Aufwind und Abwind hängen zusammen: Was im Tief aufsteigt, sinkt im Hoch wieder ab.",
        "Am Boden weht der Wind vom Hoch zum Tief, in der Höhe fließt die Luft zurück zum Hoch.",
        "So bilden Aufwind, Abwind und Wind einen Kreislauf."}},
      {"5210",  // Druckunterschiede erzeugen Wind
       {"Wind ist bewegte Luft.",
        "Er entsteht, weil der Luftdruck nicht überall gleich ist.",
        "Die Luft strömt vom hohen zum tiefen Druck.",
        "So gleicht sie den Unterschied aus.",
        "Die treibende Kraft heißt Druckgradientkraft.",
        "Sie wirkt quer zu den Isobaren zum Tief hin.",
        "Je größer der Druckunterschied, desto stärker der Wind.",
        "Dicht liegende Isobaren bedeuten starken Wind.",
        "Weit auseinander liegende Isobaren: schwacher Wind.",
        "Die Druckunterschiede kommen von ungleicher Erwärmung.",
        "Wind wird nach der Richtung benannt, aus der er weht."}},
      {"5220",  // Die Corioliskraft
       {"Die Erde dreht sich. Dadurch wird alles, was sich über ihr bewegt, von seiner Bahn abgelenkt.",
        "Diese Scheinkraft heißt Corioliskraft.",
        "Auf der Nordhalbkugel lenkt sie Bewegungen nach rechts ab, auf der Südhalbkugel nach links.",
        "Am Äquator ist sie null, zu den Polen hin wird sie stärker. Außerdem wächst sie mit der Geschwindigkeit.",
        "In der Höhe weht der Wind deshalb nicht zum Tief hin, sondern parallel zu den Isobaren.",
        "Auf der Nordhalbkugel umströmt er ein Tief gegen den Uhrzeigersinn und ein Hoch im Uhrzeigersinn."}},
      {"5225",  // Der Wind in Bodennähe
       {"Am Boden bremst die Reibung an Gelände, Wäldern und Häusern den Wind.",
        "Langsamerer Wind wird weniger stark abgelenkt. Er weht deshalb schräg über die Isobaren zum Tief hin.",
        "So strömt die Luft am Boden spiralförmig in ein Tief hinein und aus einem Hoch heraus.",
        "Über dem glatten Meer ist die Reibung gering. Dort weht der Wind stärker als über Land."}},
      {"5235",  // Land-, See-, Berg- und Talwind
       {"Seewind: Am Tag wird das Land wärmer als das Meer. Über dem Land steigt Luft auf, vom Meer strömt kühle "
        "Luft nach.",
        "Landwind: Nachts ist das Land kälter als das Meer. Dann weht ein schwächerer Wind vom Land aufs Meer.",
        "Bergwind: Nachts kühlen die Hänge ab. Kalte, schwere Luft fließt hangabwärts und talauswärts.",
        "Talwind: Am Tag erwärmen sich die Hänge. Die Luft steigt an ihnen auf, und Wind weht talaufwärts."}},
      {"5240",  // Die Windstärke
       {"Die Windgeschwindigkeit wird in Metern pro Sekunde, Kilometern pro Stunde oder Knoten angegeben.",
        "Gemessen wird sie mit einem Schalenkreuz-Anemometer in 10\u00a0m Höhe über dem Boden.",
        "Die Beaufort-Skala teilt den Wind nach seiner Wirkung in 13 Stufen ein, von 0 bis 12.",
        "Stärke 0, Windstille: Rauch steigt senkrecht auf.",
        "Stärke 3, schwacher Wind: Blätter und dünne Zweige bewegen sich.",
        "Stärke 6, starker Wind: Dicke Äste bewegen sich, Regenschirme sind schwer zu halten.",
        "Stärke 8, stürmischer Wind: Zweige brechen, das Gehen gegen den Wind wird mühsam.",
        "Stärke 10, schwerer Sturm: Bäume werden entwurzelt, an Häusern entstehen Schäden.",
        "Stärke 12, Orkan: ab 118\u00a0km/h, schwere Verwüstungen."}},
      {"5245",  // Böen und Sturm
       {"Der Wind weht selten gleichmäßig. Kurze, kräftige Windstöße heißen Böen.",
        "Böen entstehen durch Wirbel, wenn Wind über raues Gelände streicht oder sich die Luft stark mischt.",
        "Eine Böe dauert nur wenige Sekunden, liegt aber deutlich über dem mittleren Wind.",
        "Besonders heftige Böen bringen Gewitter und Kaltfronten, oft mit einem plötzlichen Temperatursturz.",
        "Ab Windstärke 9, also ab 75\u00a0km/h, spricht man von Sturm.",
        "Stürme entstehen bei großen Druckunterschieden, bei uns vor allem durch kräftige Tiefs im Herbst und "
        "Winter.",
        "Sturmböen können Bäume umwerfen und Dächer abdecken.",
        "Der Wetterdienst warnt rechtzeitig vor Sturm- und Orkanböen, damit man sich schützen kann."}},

      // ---- Zusammenfassung Luftdruck und Wind ----
      {"5300",  // Luftdruck und Wind im Überblick
       {"Der Luftdruck ist das Gewicht der Luftsäule. Im Tief steigt die Luft auf, im Hoch sinkt sie ab.",
        "Wind weht vom Hoch zum Tief. Die Corioliskraft lenkt ihn auf der Nordhalbkugel nach rechts ab.",
        "Am Boden bremst die Reibung den Wind. Örtlich wehen Land- und Seewind oder Berg- und Talwind."}},
      {"5310",  // Der Luftdruck
       {"Der Luftdruck ist das Gewicht der Luft, die auf einer Fläche lastet.",
        "Auf Meereshöhe beträgt er im Mittel 1013\u00a0hPa.",
        "Mit der Höhe nimmt er ab: Auf der fast 3000\u00a0m hohen Zugspitze sind es nur rund 700\u00a0hPa.",
        "Barometer messen ihn. Steigender Druck deutet oft auf besseres, fallender auf schlechteres Wetter."}},
      {"5320",  // Hoch und Tief
       {"Im Hoch ist der Luftdruck höher als in der Umgebung, im Tief niedriger.",
        "Im Hoch sinkt Luft ab. Wolken lösen sich auf, es ist meist heiter und trocken.",
        "Im Tief steigt Luft auf. Wolken bilden sich, oft regnet oder schneit es.",
        "Auf der Wetterkarte steht H für ein Hoch und T für ein Tief."}},
      {"5322",  // Aufwind und Abwind
       {"Hoch und Tief sind durch Luftströme verbunden.",
        "Beginnen wir am Boden im Tief.",
        "Hier strömt Luft von allen Seiten zusammen.",
        "Sie kann nur nach oben ausweichen.",
        "So entsteht über dem Tief ein Aufwind.",
        "Die aufsteigende Luft dehnt sich aus.",
        "Dabei kühlt sie ab.",
        "Am Taupunkt bilden sich Wolken.",
        "Oft fällt dann Regen oder Schnee.",
        "In der Höhe fließt die Luft auseinander.",
        "Sie strömt hinüber zum Hoch.",
        "Über dem Hoch sinkt sie ab.",
        "Das ist der Abwind.",
        "Die sinkende Luft wird zusammengedrückt.",
        "Dabei erwärmt sie sich.",
        "Ihre relative Feuchte sinkt.",
        "Die Wolken lösen sich auf.",
        "Am Boden fließt die Luft aus dem Hoch.",
        "Sie strömt zurück zum Tief.",
        "Der Kreislauf ist geschlossen.",
        "Im Tief: Wolken und Niederschlag.",
        "Im Hoch: meist Sonne und Trockenheit."}},
      {"5323",  // Die Corioliskraft
       {"Die Erde dreht sich einmal am Tag um ihre Achse.",
        "Unter bewegter Luft dreht sich der Boden weiter.",
        "Von der Erde aus gesehen wird die Luft abgelenkt.",
        "Diese Scheinkraft heißt Corioliskraft.",
        "Auf der Nordhalbkugel lenkt sie nach rechts ab.",
        "Auf der Südhalbkugel lenkt sie nach links ab.",
        "Am Äquator wirkt sie nicht.",
        "An den Polen ist sie am stärksten.",
        "Schneller Wind wird stärker abgelenkt.",
        "In der Höhe weht der Wind parallel zu den Isobaren.",
        "Ein Tief wird gegen den Uhrzeigersinn umströmt."}},
      {"5324",  // Der Wind in Bodennähe
       {"Am Boden bremst die Reibung den Wind. Er wird weniger abgelenkt und weht schräg über die Isobaren ins Tief "
        "hinein."}},
      {"5326",  // Land- und Seewind
       {"Am Tag erwärmt sich das Land stärker als das Meer. Vom kühleren Meer weht Seewind zur Küste.",
        "Nachts kühlt das Land stärker ab. Dann weht ein meist schwächerer Landwind aufs Meer hinaus."}},
      {"5328",  // Berg- und Talwind
       {"In Gebirgstälern wechselt der Wind im Lauf des Tages seine Richtung.",
        "Am Morgen erwärmt die Sonne die Hänge.",
        "Die Luft an den Hängen wird warm und steigt auf.",
        "Am Tag weht so der Talwind: aus dem Vorland ins Tal hinein und die Hänge hinauf.",
        "Über den Gipfeln bilden sich dann oft Quellwolken.",
        "Am Abend kühlen die Hänge durch Ausstrahlung ab.",
        "Die kalte, schwere Luft fließt die Hänge hinab.",
        "In der Nacht weht der Bergwind talauswärts ins Vorland."}},

      // ---- Das Wetter in Mitteleuropa ----
      {"6100",  // Kaltluft und Warmluft
       {"Über Europa treffen Luftmassen aufeinander: riesige Luftpakete mit ähnlicher Temperatur und Feuchte.",
        "Polare Kaltluft kommt aus dem Norden, tropische Warmluft aus dem Süden.",
        "Ihre Grenze ist die Polarfront, eine Zone mit großen Temperaturgegensätzen.",
        "An ihr entstehen die Tiefs, die unser Wetter bringen. Darum ist das Wetter bei uns so wechselhaft.",
        "Im Sommer weicht die Polarfront nach Norden zurück, und die Warmluft gewinnt Raum.",
        "Im Winter rückt sie weit nach Süden vor, und Kaltluft erreicht uns öfter.",
        "Im Frühling und im Herbst liegt die Polarfront dazwischen.",
        "So wechselt das Wetter bei uns mit den Jahreszeiten."}},
      {"6105",  // Die Polarfront im Lauf des Jahres
       {"Die Polarfront folgt dem Stand der Sonne. Im Sommer liegt sie weit im Norden, etwa über Skandinavien.",
        "Im Winter rückt sie weit nach Süden vor, bis in den Mittelmeerraum. Dann liegt Mitteleuropa öfter in Kaltluft.",
        "Im Frühling und Herbst liegt sie dazwischen. An ihr bilden sich die Tiefs, die nach Osten ziehen."}},
      {"6125",  // Meer und Festland
       {"Auch Meer und Land prägen die Luftmassen.",
        "Maritime Luft kommt vom Meer.",
        "Sie ist feucht, ihre Temperatur ausgeglichen.",
        "Kontinentale Luft kommt vom Festland.",
        "Sie ist trocken.",
        "Im Sommer ist sie heiß, im Winter sehr kalt.",
        "Mitteleuropa liegt zwischen Atlantik und Asien.",
        "Meist bringt der Westwind Atlantikluft.",
        "Im Sommer ist sie kühl und bringt Regen.",
        "Im Winter ist sie mild und feucht.",
        "Bei Ostwind erreicht uns Festlandsluft.",
        "Im Sommer bringt sie Hitze, im Winter Frost."}},
      {"6200",  // Wie ein Tief entsteht
       {"An der Polarfront grenzen Kaltluft und Warmluft aneinander.",
        "Nördlich der Front weht die Kaltluft aus Ost.",
        "Südlich der Front weht die Warmluft aus West.",
        "An der Grenze entsteht eine Welle.",
        "Warmluft stößt nach Norden vor.",
        "Dahinter stößt Kaltluft nach Süden vor.",
        "An der Spitze der Welle fällt der Luftdruck.",
        "Ein Tief ist entstanden.",
        "Die Luft umkreist es gegen den Uhrzeigersinn.",
        "Vorn liegt die Warmfront, hinten die Kaltfront.",
        "Zwischen beiden liegt der Warmsektor.",
        "Das Tief zieht mit der Westströmung nach Osten."}},
      {"6205",  // Warmfront und Kaltfront
       {"Eine Front ist die Grenze zwischen zwei Luftmassen.",
        "An der Warmfront rückt warme Luft vor und gleitet auf die kältere Luft auf.",
        "Sie bringt aufziehende Schichtwolken und lang anhaltenden Regen. Danach wird es wärmer.",
        "Auf der Wetterkarte ist die Warmfront rot, mit Halbkreisen in Zugrichtung.",
        "An der Kaltfront schiebt sich kalte Luft unter die warme und hebt sie rasch an.",
        "Sie bringt Quellwolken, Schauer, Gewitter und Böen. Danach wird es kühler und klarer.",
        "Auf der Wetterkarte ist die Kaltfront blau, mit Dreiecken in Zugrichtung."}},
      {"6210",  // Der Lebenslauf eines Tiefs
       {"Ein Tief lebt meist nur wenige Tage.",
        "Es beginnt als Welle an der Polarfront.",
        "Warmluft wölbt sich nach Norden vor.",
        "An der Spitze der Welle fällt der Druck.",
        "Die Luft beginnt, um das Tief zu kreisen.",
        "Warmfront und Kaltfront bilden sich.",
        "Dazwischen liegt der Warmsektor.",
        "Das Tief zieht ostwärts und vertieft sich.",
        "Der Wind frischt auf.",
        "Die Kaltfront zieht schneller als die Warmfront.",
        "Der Warmsektor wird immer schmaler.",
        "Die Kaltfront holt die Warmfront ein.",
        "Die Warmluft wird vom Boden abgehoben.",
        "Es entsteht eine Okklusion.",
        "Jetzt ist das Tief am kräftigsten.",
        "Danach füllt es sich langsam auf.",
        "Der Luftdruck steigt wieder.",
        "Die Fronten lösen sich auf.",
        "Zurück bleibt ein Wirbel aus kühler Luft.",
        "An der Polarfront wächst schon das nächste Tief."}},
      {"6235",  // Die Wolken eines Tiefs
       {"Vor der Warmfront: Schichtwolken und Landregen. Im Warmsektor: mild und bewölkt. An der Kaltfront: "
        "Quellwolken und Schauer."}},
      {"6240",  // Die Okklusion
       {"Die schnellere Kaltfront holt die Warmfront ein und hebt die Warmluft vom Boden ab. Diese Mischfront heißt "
        "Okklusion."}},
      {"6300",  // Wetterlagen
       {"Die Wetterlage beschreibt das Wetter über einem großen Gebiet, oft für mehrere Tage.",
        "Sie hängt davon ab, wo Hochs und Tiefs liegen und woher die Luft strömt.",
        "Sechs Wetterlagen sind bei uns häufig.",
        "Jede bringt ihr eigenes Wetter, im Sommer wie im Winter.",
        "Wähle eine Wetterlage.",
        "Sieh dir alle sechs an.",
        "Erst dann erscheint „Weiter“, und es geht zu den Übungen."}},
      // The six weather situations under the hub page 6300.
      {"6305",  // Westlage
       {"Bei der Westlage liegt ein Hoch bei den Azoren und ein Tief bei Island. Dazwischen weht ein kräftiger "
        "Westwind.",
        "Er führt feuchte Atlantikluft und eine Reihe von Tiefs mit ihren Fronten über Mitteleuropa hinweg.",
        "Das Wetter ist wechselhaft, Regen und Aufheiterungen wechseln rasch. Im Sommer ist es kühl, im Winter "
        "mild."}},
      {"6310",  // Hochdrucklage
       {"Bei einer Hochdrucklage liegt ein kräftiges Hoch über Mitteleuropa. Die Luft sinkt ab, der Wind ist "
        "schwach.",
        "Im Sommer ist es sonnig, trocken und warm. Nachmittags können einzelne Wärmegewitter entstehen.",
        "Im Winter liegen Täler und Niederungen oft unter zähem Nebel oder Hochnebel, auf den Bergen scheint die "
        "Sonne."}},
      {"6315",  // Tief über Mitteleuropa
       {"Liegt ein Tief direkt über Mitteleuropa, strömt die Luft von allen Seiten zusammen und steigt auf.",
        "Es ist trüb und nass. Oft regnet es lange und ergiebig, im Winter schneit es.",
        "Zieht ein Tief langsam von der Adria nach Polen, drohen Dauerregen und Hochwasser an Elbe, Oder und Donau."}},
      {"6320",  // Nordwestlage
       {"Bei der Nordwestlage liegt ein Hoch über dem Atlantik und ein Tief über Skandinavien.",
        "Mit Nordwestwind strömt kühle, feuchte Meeresluft nach Mitteleuropa.",
        "Es gibt Schauer, im Stau der Mittelgebirge und der Alpen auch anhaltenden Niederschlag, im Winter als "
        "Schnee."}},
      {"6325",  // Südlage mit Föhn
       {"Strömt Südluft über die Alpen, regnet es auf der Südseite. Im Norden fällt sie als warmer, trockener Föhn "
        "herab."}},
      {"6330",  // Ostlage
       {"Bei der Ostlage liegt ein Hoch über Skandinavien oder Russland. Von Osten strömt trockene Festlandsluft "
        "zu uns.",
        "Im Sommer ist es sonnig und heiß, im Winter klar und bitterkalt mit strengem Frost."}},

      // ---- Zusammenfassung Wetter in Mitteleuropa ----
      {"6400",  // Das Wetter in Mitteleuropa im Überblick
       {"Mitteleuropa liegt an der Polarfront zwischen Kaltluft und Warmluft und zwischen Atlantik und Festland.",
        "An der Polarfront entstehen Tiefs mit Warm- und Kaltfront. Mit dem Westwind ziehen sie über uns hinweg.",
        "Die Wetterlage bestimmt unser Wetter: Westlage, Hochdrucklage, Tief, Nordwest-, Süd- oder Ostlage."}},
      {"6412",  // Kaltluft und Warmluft
       {"Luftmassen sind riesige Luftpakete.",
        "Jede hat ihre eigene Temperatur und Feuchte.",
        "Sie erhält sie in ihrem Ursprungsgebiet.",
        "Polare Luftmassen sind kalt.",
        "Sie stammen aus der Arktis oder aus Sibirien.",
        "Tropische Luftmassen sind warm.",
        "Sie stammen aus den Subtropen oder der Sahara.",
        "Kommt die Luft vom Meer, ist sie feucht.",
        "Kommt sie vom Festland, ist sie trocken.",
        "Wo Luftmassen aufeinandertreffen, liegt eine Front.",
        "Mitteleuropa liegt in diesem Grenzgebiet.",
        "Darum wechselt bei uns das Wetter so oft."}},
      {"6414",  // Die Polarfront
       {"Die Polarfront trennt die polare Kaltluft von der subtropischen Warmluft.",
        "Sie umspannt die Nordhalbkugel als welliges Band.",
        "Über ihr weht in rund 10\u00a0km Höhe ein starker Westwind, der Strahlstrom.",
        "Im Sommer liegt sie weiter nördlich, im Winter weiter südlich.",
        "An ihren Wellen entstehen die Tiefs, die unser Wetter bestimmen."}},
      {"6416",  // Meer und Festland
       {"Woher die Luft kommt, bestimmt ihr Wetter.",
        "Über dem Atlantik nimmt sie viel Feuchte auf.",
        "Meeresluft ist im Sommer kühl.",
        "Im Winter ist Meeresluft mild.",
        "Sie bringt oft Wolken und Regen.",
        "Festlandsluft kommt aus Osteuropa oder Asien.",
        "Sie ist trocken und bringt wenig Wolken.",
        "Im Sommer ist sie heiß.",
        "Im Winter ist sie eisig kalt.",
        "Am häufigsten erreicht uns Meeresluft.",
        "Nach Osten hin wird das Klima kontinentaler.",
        "Die Winter werden kälter, die Sommer wärmer."}},
      {"6418",  // Wie ein Tief entsteht
       {"An der Polarfront grenzen Kaltluft und Warmluft aneinander. Dort bildet sich eine Welle.",
        "An der Wellenspitze fällt der Luftdruck. Die Luft beginnt, das Tief gegen den Uhrzeigersinn zu umströmen.",
        "Es entstehen eine Warmfront und eine Kaltfront, dazwischen liegt der Warmsektor."}},
      {"6422",  // Warmfront und Kaltfront
       {"Ein Tief hat meist zwei Fronten.",
        "Zuerst zieht die Warmfront heran.",
        "Warme Luft gleitet auf die kalte Luft auf.",
        "Die Aufgleitfläche ist flach geneigt.",
        "Zuerst erscheinen hohe Cirren.",
        "Dann verdichtet sich die Bewölkung.",
        "Der Luftdruck fällt.",
        "Aus Nimbostratus fällt Landregen.",
        "Nach der Front wird es wärmer.",
        "Im Warmsektor ist es mild und oft trüb.",
        "Dann folgt die Kaltfront.",
        "Kalte Luft schiebt sich unter die warme.",
        "Die Warmluft wird steil angehoben.",
        "Es bilden sich hohe Quellwolken.",
        "Schauer, Gewitter und Böen ziehen durch.",
        "Der Wind dreht auf West bis Nordwest.",
        "Der Luftdruck steigt wieder.",
        "Danach ist es kühler, die Sicht ist klar."}},
      {"6423",  // Die Wolken eines Tiefs
       {"Die Warmfront bringt Cirrus, Cirrostratus, Altostratus und Nimbostratus. An der Kaltfront türmen sich "
        "Cumulus und Cumulonimbus."}},
      {"6424",  // Die Okklusion
       {"Holt die Kaltfront die Warmfront ein, entsteht eine Okklusion. Die Warmluft liegt nur noch in der Höhe, das "
        "Tief füllt sich auf."}},
      {"6430",  // Wetterlagen im Überblick
       {"Eine Wetterlage beschreibt, wie Hochs und Tiefs über Europa verteilt sind und woher die Luft strömt.",
        "Westlage: Tiefs ziehen vom Atlantik heran. Das Wetter ist wechselhaft, mild im Winter, kühl im Sommer.",
        "Hochdrucklage: Ein Hoch liegt über uns. Im Sommer ist es sonnig, im Winter oft neblig.",
        "Tief über Mitteleuropa: trüb und nass mit ergiebigem Regen. Nordwestlage: kühl mit Schauern.",
        "Südlage: Warme Luft kommt aus dem Süden, nördlich der Alpen weht oft Föhn.",
        "Ostlage: trockene Festlandsluft, im Sommer heiß, im Winter bitterkalt."}},
      {"6431",  // Westlage
       {"Zwischen Azorenhoch und Islandtief weht ein kräftiger Westwind.",
        "Er treibt Tiefs und Fronten vom Atlantik rasch über Mitteleuropa hinweg.",
        "Das Wetter ist wechselhaft mit Regen, im Sommer kühl, im Winter mild und oft stürmisch."}},
      {"6432",  // Hochdrucklage
       {"Ein Hoch liegt über Mitteleuropa. Absinkende Luft löst die Wolken auf, der Wind ist schwach.",
        "Im Sommer gibt es viel Sonne, Wärme und Trockenheit; in klaren Nächten kühlt es deutlich ab.",
        "Im Winter gibt es Frost und im Flachland oft Nebel oder Hochnebel, in den Bergen Sonne."}},
      {"6433",  // Tief über Mitteleuropa
       {"Ein Tief liegt über Mitteleuropa. Die Luft steigt großräumig auf.",
        "Dichte Wolken bringen anhaltenden Regen, im Winter Schnee.",
        "Bleibt das Tief lange liegen, steigt die Gefahr von Hochwasser."}},
      {"6434",  // Nordwestlage
       {"Hoch über dem Atlantik, Tief über Skandinavien: Der Wind weht aus Nordwest.",
        "Er bringt kühle, feuchte Meeresluft mit Schauern, im Winter mit Schnee.",
        "An den Mittelgebirgen und am Alpenrand staut sich die Luft. Dort fällt besonders viel Niederschlag."}},
      {"6435",  // Südlage mit Föhn
       {"Die Südströmung steigt an den Alpen auf und regnet sich im Süden ab. Im Norden sinkt sie als warmer, "
        "trockener Föhn herab."}},
      {"6436",  // Ostlage
       {"Ein Hoch im Norden oder Osten lenkt trockene Festlandsluft aus Osten zu uns.",
        "Es gibt wenig Wolken: im Sommer Hitze, im Winter eisige Kälte mit scharfem Ostwind."}},

      // ---- Die Wetterkarte ----
      {"7100",  // Die Bodenwetterkarte
       {"Die Bodenwetterkarte zeigt die Wetterlage zu einem bestimmten Zeitpunkt, meist für ganz Europa.",
        "Eingetragen sind die Isobaren, die Hochs und Tiefs und die Fronten.",
        "Dazu kommen die Meldungen der Wetterstationen: Temperatur, Wind, Bewölkung und Wetter."}},
      {"7105",  // Die Zeichen der Wetterkarte
       {"Wetterkarten nutzen weltweit einheitliche Zeichen.",
        "H steht für ein Hoch, T für ein Tief.",
        "Isobaren verbinden Orte mit gleichem Luftdruck.",
        "Ihre Zahlen geben den Druck in hPa an.",
        "Rote Linie mit Halbkreisen: Warmfront.",
        "Blaue Linie mit Dreiecken: Kaltfront.",
        "Violette Linie mit beiden Zeichen: Okklusion.",
        "Die Zeichen zeigen in die Zugrichtung.",
        "Jede Station zeigt ihre Werte im Stationskreis.",
        "Seine Füllung zeigt die Bewölkung.",
        "Der Windpfeil zeigt, woher der Wind weht.",
        "Seine Fiederstriche geben die Windstärke an.",
        "Punkte stehen für Regen, Sterne für Schnee."}},
      {"7120",  // Isobaren, Hochs und Tiefs
       {"Isobaren sind Linien gleichen Luftdrucks. Sie umschließen Hochs und Tiefs wie Höhenlinien Berge und "
        "Mulden.",
        "Liegen die Isobaren dicht, weht starker Wind. Er weht fast parallel zu ihnen, um ein Tief gegen den "
        "Uhrzeigersinn."}},
      {"7200",  // Von der Beobachtung zur Vorhersage
       {"Tausende Wetterstationen, Ballone, Schiffe, Flugzeuge und Satelliten messen rund um die Uhr das Wetter.",
        "Die Messwerte werden weltweit ausgetauscht und in Großrechner eingespeist.",
        "Wettermodelle berechnen daraus mit den Gesetzen der Physik, wie sich die Atmosphäre weiterentwickelt.",
        "Meteorologen prüfen die Ergebnisse, vergleichen Modelle und formulieren die Vorhersage.",
        "Für zwei bis drei Tage ist die Vorhersage recht zuverlässig, nach etwa einer Woche wird sie unsicher."}},
      {"7210",  // Die Wetter-Checkliste
       {"Schau zuerst auf die Wetterkarte: Wo liegen Hochs, Tiefs und Fronten, und wohin ziehen sie?",
        "Beobachte den Himmel: Ziehen Cirren auf, verdichten sich die Wolken, wachsen Quellwolken in die Höhe?",
        "Achte auf Luftdruck und Wind: Fällt der Druck und dreht der Wind, ändert sich bald das Wetter."}},
  };
  // Returned by reference, which is sound because a static local outlives the call. The reference
  // also has to name the same map each time: lessonParagraphs calls texts() once for find() and
  // again for end(), and iterators may only be compared when they belong to one container.
  // Returning the map by value would break that comparison, leave the found iterator pointing into
  // a destroyed temporary, and copy the whole course text on each call.
  return table;
}

}  // namespace

// Returns at least count paragraphs for the page, in narration order. The stored text comes first;
// the loop then appends numbered German filler lines until the size reaches count. The number is
// the current size plus one, so it matches the paragraph's position counted from 1: page 4512
// stores one paragraph, and with count 3 the result is that paragraph, then "Abschnitt 2 dieser
// Seite." and "Abschnitt 3 dieser Seite.". count is a minimum and not a limit: page 4530 stores 34
// paragraphs and returns all 34 even for count 10. Since count is unsigned, a negative number
// passed in would wrap to a huge one and the loop would try to fill that many.
std::vector<std::string> lessonParagraphs(const std::string& code, unsigned count) {
  // Starts empty, so a code without an entry needs no branch of its own: the loop below then
  // writes every line. An unknown code with count 2 gives "Abschnitt 1 dieser Seite." and
  // "Abschnitt 2 dieser Seite."; with count 0 it gives an empty vector, so a caller must not take
  // a first element for granted.
  std::vector<std::string> out;
  // Uses find() because the table is const, where operator[] is not available; that operator would
  // also insert an empty page for each unknown code. The assignment copies the paragraphs, and the
  // copy is needed: the loop below appends to out, and the filler lines must not end up in the
  // shared table, where a later request for the same page would get them back as if they were
  // lesson text.
  if (auto it = texts().find(code); it != texts().end()) out = it->second;
  while (out.size() < count) out.push_back("Abschnitt " + std::to_string(out.size() + 1) + " dieser Seite.");
  // The caller owns this vector and may change it without affecting the table or other callers.
  // Its size is the larger of count and the number of stored paragraphs, so a caller that lays out
  // exactly count lines has to allow for extra ones.
  return out;
}

}  // namespace artwork
