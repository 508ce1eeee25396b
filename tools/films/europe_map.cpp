/*
 * Draws a flat map of Central Europe into a container, from tables of longitude and latitude in
 * degrees. mapPoint alone turns degrees into picture pixels, so coasts, cities and whatever a
 * caller places with it line up. drawEurope sends the land tables through outline and adds them
 * back to front: sea, land, Alps, then the cities if they are wanted.
 */
#include "films/europe_map.h"

#include <cmath>
#include <vector>

#include "films/scene_kit.h"

namespace films {

using namespace platform;

namespace {

// The top left corner of the map, which mapPoint sends to (0, 0). Points farther west or north get
// negative coordinates; they are not clipped here.
constexpr double kWest = -12;
constexpr double kNorth = 58.2;
// Degrees of longitude shrink with the cosine of the latitude; taken at 50
// degrees, the middle of the map.
const double kLonScale = std::cos(50 * M_PI / 180);
// The 34 degrees from 12 west to 22 east fill kWidth, so one degree of latitude is about kWidth /
// 21.9 pixels, and the 16.4 degrees from 58.2 down to 41.8 take about three quarters of kWidth.
// Has to stay below kLonScale, which must have its value first.
const double kPxPerDegree = kWidth / (34 * kLonScale);

// Longitude comes first, to match x before y: London is {-0.1, 51.5}.
struct LonLat {
  double lon;
  double lat;
};

// Coastlines, coarsely, in degrees.
const std::vector<LonLat> kContinent = {
    {-12.5, 41.8}, {-9.0, 41.8}, {-8.9, 42.5}, {-9.3, 43.0}, {-8.0, 43.7}, {-6.0, 43.55}, {-3.8, 43.45},
    {-1.8, 43.4}, {-1.2, 46.0}, {-2.2, 47.2}, {-4.5, 47.8}, {-4.8, 48.4}, {-3.5, 48.8}, {-1.6, 48.7},
    {-1.6, 49.6}, {-0.2, 49.3}, {1.6, 50.2}, {1.6, 50.9}, {2.5, 51.1}, {3.6, 51.4}, {4.2, 52.0},
    {4.7, 52.9}, {5.5, 53.3}, {7.0, 53.5}, {8.0, 53.6}, {8.6, 53.9}, {8.6, 54.9}, {8.1, 55.5},
    {8.2, 56.7}, {8.6, 57.1}, {10.6, 57.7}, {10.5, 57.2}, {10.2, 56.5}, {10.9, 56.3}, {10.0, 55.7},
    {9.8, 55.0}, {10.0, 54.5}, {11.0, 54.0}, {12.1, 54.2}, {13.4, 54.6}, {14.2, 53.9}, {16.0, 54.3},
    {17.5, 54.8}, {18.6, 54.7}, {18.6, 54.35}, {19.9, 54.6}, {21.2, 55.2}, {21.1, 55.7}, {21.0, 56.8},
    {21.7, 57.6}, {22.6, 57.7}, {22.6, 41.8}, {19.6, 41.8}, {19.5, 42.1}, {18.6, 42.4}, {18.1, 42.6},
    {17.5, 43.0}, {16.4, 43.5}, {15.2, 44.2}, {14.4, 45.3}, {13.9, 44.8}, {13.6, 45.3}, {13.75, 45.65},
    {12.3, 45.4}, {12.5, 44.9}, {12.3, 44.4}, {12.6, 44.05}, {13.5, 43.6}, {14.2, 42.5}, {14.9, 42.0},
    {15.1, 41.8}, {12.2, 41.8}, {11.1, 42.4}, {10.5, 43.0}, {10.2, 43.9}, {8.9, 44.4}, {8.0, 43.9},
    {7.3, 43.7}, {6.6, 43.2}, {5.3, 43.3}, {4.5, 43.45}, {3.9, 43.5}, {3.0, 43.0}, {3.2, 42.4},
    {3.2, 41.8}};
const std::vector<LonLat> kBritain = {
    {-5.7, 50.1}, {-5.2, 50.0}, {-3.5, 50.3}, {-1.3, 50.7}, {1.0, 50.9}, {1.4, 51.1}, {0.9, 51.5},
    {1.7, 52.5}, {0.3, 53.0}, {0.0, 53.5}, {-0.4, 54.5}, {-1.3, 54.9}, {-1.6, 55.6}, {-2.1, 56.0},
    {-2.5, 56.5}, {-1.8, 57.5}, {-3.5, 57.7}, {-3.0, 58.6}, {-5.0, 58.6}, {-5.6, 57.5}, {-5.7, 56.5},
    {-5.0, 55.8}, {-4.9, 55.0}, {-3.5, 54.9}, {-3.2, 54.1}, {-3.0, 53.3}, {-4.5, 53.4}, {-4.1, 52.9},
    {-4.1, 52.3}, {-5.2, 51.8}, {-4.0, 51.6}, {-3.0, 51.5}, {-3.4, 51.2}, {-4.2, 51.2}, {-5.0, 50.6}};
const std::vector<LonLat> kIreland = {
    {-7.4, 55.4}, {-6.2, 55.2}, {-5.5, 54.6}, {-6.1, 54.0}, {-6.0, 53.3}, {-6.2, 52.2}, {-7.0, 52.1},
    {-8.3, 51.8}, {-9.8, 51.5}, {-10.3, 51.9}, {-9.6, 52.6}, {-9.4, 53.1}, {-10.1, 53.5}, {-9.9, 54.2},
    {-8.5, 54.3}, {-8.7, 54.8}, {-8.2, 55.2}};
// Begins and ends at 58.4 degrees, north of the map's edge, so the straight side between those two
// points lies above the picture and shows no false coast.
const std::vector<LonLat> kSweden = {{11.2, 58.4}, {11.9, 57.7}, {12.0, 57.1}, {12.8, 56.7}, {12.6, 56.0},
                                     {13.0, 55.4}, {14.2, 55.4}, {14.4, 56.0}, {15.6, 56.2}, {16.4, 56.6},
                                     {16.6, 57.5}, {16.7, 58.4}};
const std::vector<LonLat> kNorway = {{5.4, 58.4}, {7.0, 57.95}, {8.6, 58.3}, {9.5, 58.4}};
const std::vector<LonLat> kZealand = {{11.1, 55.6}, {11.7, 56.0}, {12.5, 56.1}, {12.6, 55.6},
                                      {12.2, 55.2}, {11.7, 55.2}, {11.2, 55.3}};
const std::vector<LonLat> kFunen = {{9.8, 55.5}, {10.4, 55.6}, {10.8, 55.3}, {10.6, 55.0}, {10.0, 55.1}};
const std::vector<LonLat> kCorsica = {{9.4, 43.0}, {9.55, 42.1}, {9.2, 41.4}, {8.6, 41.9}, {8.7, 42.6}};
const std::vector<LonLat> kGotland = {{18.1, 57.3}, {18.7, 57.9}, {19.1, 57.8}, {18.8, 57.2}, {18.3, 56.9}};
// Not a coast, so drawEurope adds it apart from the land tables: after them, to lie on the land,
// and without an outline.
const std::vector<LonLat> kAlps = {{5.8, 44.2}, {6.6, 45.1}, {6.9, 46.3}, {8.5, 46.7}, {10.0, 47.3},
                                   {12.5, 47.6}, {15.8, 47.9}, {16.0, 47.4}, {13.8, 46.6}, {12.0, 46.1},
                                   {10.2, 46.0}, {8.6, 45.9}, {7.4, 45.3}, {7.0, 44.2}};

struct City {
  const char* name;
  LonLat at;
};
const City kCities[] = {{"London", {-0.1, 51.5}}, {"Paris", {2.35, 48.85}}, {"Berlin", {13.4, 52.5}},
                        {"Wien", {16.4, 48.2}},   {"M\u00fcnchen", {11.6, 48.1}}, {"Hamburg", {10.0, 53.55}}};

// Keeps the order of the points, since neighbours in the table become the sides of the polygon.
std::vector<Point> outline(const std::vector<LonLat>& coast) {
  std::vector<Point> points;
  points.reserve(coast.size());
  for (const auto& c : coast) points.push_back(mapPoint(c.lon, c.lat));
  return points;
}

}  // namespace

// Across, the cosine cancels out: x is (lon + 12) / 34 of kWidth, so 5 degrees east is the middle.
// Downwards it stays in: Berlin at 52.5 north is 5.7 degrees below the top, about 0.26 of kWidth.
Point mapPoint(double lon, double lat) {
  return {(lon - kWest) * kLonScale * kPxPerDegree, (kNorth - lat) * kPxPerDegree};
}

void drawEurope(Container& root, Cities cities) {
  auto map = addShape(root);
  map->rect(0, 0, kWidth, kHeight, fill(0xA9CBE6));
  auto land = fill(0xE3E8CF);
  auto coast = stroke(0x8FA5B5, 1.2);
  // A new land table is drawn only once it is named here.
  for (const auto* shape : {&kContinent, &kBritain, &kIreland, &kSweden, &kNorway, &kZealand, &kFunen, &kCorsica,
                            &kGotland}) {
    map->polygon(outline(*shape), land, coast);
  }
  map->polygon(outline(kAlps), fill(0xCDBE9C, 0.8));
  if (cities == Cities::Hidden) return;
  for (const auto& city : kCities) {
    Point p = mapPoint(city.at.lon, city.at.lat);
    map->ellipse(p.x, p.y, 3.5, 3.5, fill(0x3A4450));
    addText(root, city.name, 13, 0x3A4450, p.x + 6, p.y - 8);
  }
}

}  // namespace films
