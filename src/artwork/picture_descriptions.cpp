/*
 * Turns a picture's symbol into the German sentence that stands for it, or into an empty text when
 * the table holds no row for it. A single constant table carries the wording, and one lookup per
 * call reads it, so there is no other state and no order of calls to keep. Buttons, whole scenes,
 * answer cards and the places they are dropped on share this one table, told apart just by how
 * their keys are spelled.
 */
#include "artwork/picture_descriptions.h"

#include <unordered_map>

namespace artwork {

// The table is built on the first call and kept until the program ends. Keys and texts are views
// of string literals, so a returned view stays valid for good; a row built from a temporary string
// would break that. Keys must be unique: a second row with the same key is dropped silently, and
// one of the two texts is lost.
std::string_view pictureDescription(std::string_view symbol) {
  // Places and pieces are described by what they show, never by the answer.
  static const std::unordered_map<std::string_view, std::string_view> table = {
      {"buttonINFO", "Info"},
      {"buttonSTND", "OK"},
      // The layers of the atmosphere and their temperature.
      {"2100_Erde", "Bild: die Erde mit ihrer Lufthülle, die in Stockwerke geteilt ist"},
      {"Temperaturkurve", "Diagramm: die Temperatur in °C über der Höhe in km, von 0 bis 100\u00a0km"},
      {"Exercise_5215/map", "Karte mit einem Hoch (H) links und einem Tief (T) rechts, jedes von zwei Kreisen umgeben"},
      {"Exercise_5420/scene",
       "Ein Gebirge von Westen (links) bis Osten (rechts) mit dem Gipfel in der Mitte; ein Pfeil zeigt Wind aus "
       "Osten"},
      {"Exercise_6500/low",
       "Zeichnung eines Tiefs: Vom T führt eine blaue Linie mit Dreiecken nach links unten und eine rote Linie mit "
       "Halbkreisen nach rechts unten; zwischen beiden liegt ein rötlicher Bereich"},
      // Winds around high and low: arrow cards and the places of their size.
      {"Exercise_5215_dd1", "Pfeil schräg nach rechts unten"},
      {"Exercise_5215_dd2", "Pfeil nach unten"},
      {"Exercise_5215_dd3", "Pfeil schräg nach links oben"},
      {"Exercise_5215_dd5", "Pfeil schräg nach rechts unten"},
      {"Exercise_5215_dd7", "Pfeil schräg nach links oben"},
      {"Exercise_5215_dd8", "Pfeil nach oben"},
      {"Exercise_5215_drop1", "Platz rechts vom Hoch"},
      {"Exercise_5215_drop2", "Platz über dem Hoch"},
      {"Exercise_5215_drop3", "Platz links vom Hoch"},
      {"Exercise_5215_drop4", "Platz für das Wetter im Hoch"},
      {"Exercise_5215_drop5", "Platz links vom Tief"},
      {"Exercise_5215_drop6", "Platz für das Wetter im Tief"},
      {"Exercise_5215_drop7", "Platz rechts vom Tief"},
      {"Exercise_5215_drop8", "Platz über dem Tief"},
      // The low with its fronts: a blue line with triangles, a red one with
      // half discs, the reddish area between them.
      {"Exercise_6500_drop1", "Feld beim T, wo die beiden Linien beginnen"},
      {"Exercise_6500_drop2", "Feld an der roten Linie mit Halbkreisen"},
      {"Exercise_6500_drop3", "Feld im rötlichen Bereich zwischen den Linien"},
      {"Exercise_6500_drop4", "Feld links hinter der blauen Linie"},
      {"Exercise_6500_drop5", "Feld unten an der blauen Linie mit Dreiecken"},
      {"Exercise_5420_sc", "Skala von Westen nach Osten"},
      {"Exercise_7310_drop1", "Rahmen für das Satellitenbild"},
      // The pictures say only their number; these say what they show.
      {"Exercise_7310_dd1", "Bild 1: Satellitenbild mit einem Wolkenwirbel über der Nordsee und einem Wolkenband nach Süden"},
      {"Exercise_7310_dd2", "Bild 2: Satellitenbild ohne Wolken"},
      {"Exercise_7310_dd3", "Bild 3: Satellitenbild mit einzelnen runden Wolkenballen"},
      {"Exercise_7310_dd4", "Bild 4: Satellitenbild mit kleinen Nebelflecken in den Tälern"},
      {"Exercise_7310_dd5", "Bild 5: Satellitenbild mit einem langen, schrägen Wolkenband"},
      {"Exercise_7310_dd6", "Bild 6: Satellitenbild mit einer grauen Wolkendecke über dem ganzen Land"},
      {"Exercise_7315_dd1", "Bild 1: Karte mit einem T über der Nordsee, einer Kaltfront nach Süden und einer Warmfront nach Osten"},
      {"Exercise_7315_dd2", "Bild 2: Karte mit einer Kaltfront quer über Deutschland"},
      {"Exercise_7315_dd3", "Bild 3: Karte mit drei Gewitterzeichen"},
      {"Exercise_7315_dd4", "Bild 4: Karte mit Isobaren, die von West nach Ost verlaufen"},
      {"Exercise_7315_dd5", "Bild 5: Karte mit einem T über Italien"},
      {"Exercise_7315_dd6", "Bild 6: Karte mit einem H über Mitteleuropa und einer Isobare um es herum"},
      {"Exercise_7315_drop1", "Rahmen für die Wetterkarte"},
  };
  // The lookup compares the characters, not the address, so the caller's symbol need only live
  // during the call. It must match in full and in case: "Exercise_5215/map" finds the map's text,
  // "map" alone finds nothing.
  auto it = table.find(symbol);
  // A missing row is a normal result, not an error. The view returned then has length 0 and a null
  // data(), so test it with empty() rather than passing data() on as a C string.
  return it == table.end() ? std::string_view() : it->second;
}

}  // namespace artwork
