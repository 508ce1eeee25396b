/*
 * Builds functions that draw pictures out of shapes and text, and lays those drawings onto the
 * frames of a clip. An art function only captures sizes, colours and captions; the display objects
 * come into being when the returned function is called, so one Art can serve many frames without
 * sharing an object. Composite drawings call the simpler ones: the fallback cloud, the caption
 * band and the list entries are made this way. The timeline functions take inclusive frame ranges
 * counted from 1, draw on the clip, and then set position or alpha through the reference that
 * comes back. They expect step frames in ascending order.
 */
#include "artwork/lesson_art_kit.h"

#include <algorithm>
#include <cmath>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "platform/text_field.h"

namespace artwork::lesson {

using namespace platform;

Art cloudArt(double w, double h, unsigned color, double alpha) {
  return [=]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    auto edge = stroke(kCloudEdge, 1.5, alpha);
    // A heap of puffs on a flat base.
    s->ellipse(w * 0.30, h * 0.62, w * 0.28, h * 0.36, fill(color, alpha), edge);
    s->ellipse(w * 0.70, h * 0.62, w * 0.28, h * 0.36, fill(color, alpha), edge);
    s->ellipse(w * 0.50, h * 0.40, w * 0.30, h * 0.40, fill(color, alpha), edge);
    // Drawn last and without an edge, so that it covers the outlines of the puffs where they cross
    // inside the base. It ends at 0.98 h, level with the bottom of the two lower puffs (0.62 +
    // 0.36).
    s->rect(w * 0.10, h * 0.62, w * 0.80, h * 0.36, fill(color, alpha));
    return s;
  };
}

Art genusArt(const std::string& abbr, double w, double h, double alpha) {
  if (abbr == "Cu") return cloudArt(w, h, kCloud, alpha);
  return [=]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    auto edge = stroke(kCloudEdge, 1.5, alpha);
    // Rows of puffs; `shade` draws a grey underside beneath each.
    auto flocks = [&](int rows, int perRow, double r, unsigned colour, bool shade) {
      for (int row = 0; row < rows; ++row) {
        // Spreads the rows from 0.3 h to 0.75 h: three rows lie at 0.3, 0.525 and 0.75. The max
        // keeps a single row from dividing by zero.
        double cy = h * (0.3 + 0.45 * row / std::max(1, rows - 1));
        for (int k = 0; k < perRow; ++k) {
          // Odd rows shift by half a puff, and the extra 0.5 in the divisor leaves room for it.
          // With 7 per row, even rows start at 0.067 w and odd rows end at 0.933 w, so the flock
          // stays centred.
          double cx = w * (0.5 + k + 0.5 * (row % 2)) / (perRow + 0.5);
          // Has to come before the puff, which then hides all but the lower rim: the shade reaches
          // 0.95 r below the centre, the puff 0.7 r.
          if (shade) s->ellipse(cx, cy + r * 0.35, r, r * 0.6, fill(0xA9B6C4, alpha));
          s->ellipse(cx, cy, r, r * 0.7, fill(colour, alpha), edge);
        }
      }
    };
    if (abbr == "Ci") {
      // Fine strands with a hook at their end, as hair in the wind.
      for (int k = 0; k < 4; ++k) {
        double y = h * (0.2 + 0.2 * k);
        // The remainders by 2 and by 3 stagger the starts and ends, so that neighbouring strands
        // differ in length. The hooks reach 0.93 w at most and stay inside the box.
        double x0 = w * (0.05 + 0.08 * (k % 2));
        double x1 = w * (0.75 + 0.05 * (k % 3));
        s->line(x0, y + h * 0.12, x1, y, stroke(0x8FA6BF, 2.5, alpha));
        s->line(x1, y, x1 + w * 0.08, y - h * 0.16, stroke(0x8FA6BF, 2.5, alpha));
      }
    } else if (abbr == "Cc") {
      flocks(3, 7, std::min(w / 18, h / 6), kCloud, false);
    } else if (abbr == "Ac") {
      // Where the width sets the radius, puffs in a row just touch: at w = 180 the radius is 20
      // and the spacing 40. The smaller flock above leaves gaps instead, with radius 10 and
      // spacing 24 at the same width.
      flocks(2, 4, std::min(w / 9, h / 3.2), kCloud, true);
    } else if (abbr == "Cs") {
      // A thin, even veil that lets the sky shine through.
      s->rect(0, h * 0.3, w, h * 0.4, fill(0xE1E8F0, 0.85 * alpha), stroke(kCloudEdge, 1, 0.7 * alpha));
      s->line(w * 0.05, h * 0.45, w * 0.95, h * 0.4, stroke(0xC9D4E0, 2, alpha));
      s->line(w * 0.1, h * 0.58, w * 0.85, h * 0.55, stroke(0xC9D4E0, 2, alpha));
    } else if (abbr == "As") {
      s->rect(0, h * 0.2, w, h * 0.6, fill(0xC3CDD8, alpha), edge);
    } else if (abbr == "St") {
      s->rect(0, h * 0.25, w, h * 0.5, fill(0xBAC3CC, alpha), stroke(0x98A4B0, 1, alpha));
    } else if (abbr == "Ns") {
      // A thick, dark layer with its rain beneath.
      s->rect(0, 0, w, h * 0.62, fill(0x6F7D8C, alpha), stroke(0x55616E, 1.5, alpha));
      for (int k = 0; k < 12; ++k) {
        double x = w * (0.05 + 0.08 * k);
        s->line(x, h * 0.66, x - 5, h * 0.98, stroke(kRain, 2, alpha));
      }
    } else if (abbr == "Sc") {
      // Grey rolls side by side in one layer.
      for (int k = 0; k < 5; ++k) {
        double cx = w * (0.1 + 0.2 * k);
        s->ellipse(cx, h * 0.55, w * 0.12, h * 0.3, fill(0xC7D0DA, alpha), edge);
      }
      // Joins the rolls into one layer by covering their crossing outlines from 0.55 h to 0.8 h;
      // the rolls still bulge 0.05 h below it.
      s->rect(w * 0.02, h * 0.55, w * 0.96, h * 0.25, fill(0xC7D0DA, alpha));
    } else if (abbr == "Cb") {
      // The tower of puffs from a dark, flat base up to the anvil of ice
      // that spreads under the tropopause.
      s->polygon({{0, h * 0.02}, {w, 0}, {w * 0.66, h * 0.13}, {w * 0.34, h * 0.13}}, fill(kCloud, alpha), edge);
      // Rows of overlapping puffs, round whatever the box's shape, widening
      // towards the base.
      const double ry = std::min(h * 0.09, w * 0.16);
      // For a box of 100 x 200, ry is min(18, 16) = 16, which gives int(140 / 20.8) = 6 rows.
      // Their centres run from 32 to 152, 24 apart, less than a puff's height of 32, so no gaps
      // open between them.
      const int rows = std::max(3, static_cast<int>(h * 0.7 / (ry * 1.3)));
      s->rect(w * 0.28, h * 0.1, w * 0.44, h * 0.76, fill(kCloud, alpha));
      for (int k = 0; k < rows; ++k) {
        double u = static_cast<double>(k) / std::max(1, rows - 1);
        // The last row's centre lies ry above 0.84 h, so its left puff ends where the base band
        // begins. The right puff hangs 0.3 ry lower, and the band drawn afterwards covers that
        // overhang.
        double cy = h * 0.16 + u * (h * 0.84 - ry - h * 0.16);
        double rx = w * (0.2 + 0.1 * u);
        s->ellipse(w * 0.5 - rx * 0.5, cy, rx * 0.75, ry, fill(kCloud, alpha), edge);
        s->ellipse(w * 0.5 + rx * 0.5, cy + ry * 0.3, rx * 0.75, ry, fill(kCloud, alpha), edge);
      }
      s->rect(w * 0.08, h * 0.84, w * 0.84, h * 0.06, fill(0x8E9BA9, alpha), stroke(0x7A8896, 1, alpha));
    } else {
      // The second pair of parentheses runs the Art at once, since this lambda must return a
      // drawing and not a function.
      return cloudArt(w, h, kCloud, alpha)();
    }
    return s;
  };
}

Art arrowArt(double dx, double dy, unsigned color, double width) {
  return [=]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    double len = std::hypot(dx, dy);
    // An arrow without length has no direction; the empty shape avoids dividing by zero below.
    if (len <= 0) return s;
    double ux = dx / len;
    double uy = dy / len;
    // A short arrow gives at most half its length to the head. For (30, 40) the length is 50 and
    // the head 16, so the shaft ends at (20.4, 27.2). Stopping it there keeps a wide stroke from
    // blunting the tip.
    double head = std::min(16.0, len * 0.5);
    double bx = dx - ux * head;
    double by = dy - uy * head;
    s->line(0, 0, bx, by, stroke(color, width));
    double half = head * 0.55;
    s->polygon({{dx, dy}, {bx - uy * half, by + ux * half}, {bx + uy * half, by - ux * half}}, fill(color));
    return s;
  };
}

Art dotArt(double r, unsigned color, double alpha) {
  return [=]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    // Centred on the origin, so a dot is placed by its middle, unlike panels and buttons, which
    // are placed by their top left corner.
    s->ellipse(0, 0, r, r, fill(color, alpha));
    return s;
  };
}

Art lineArt(double dx, double dy, unsigned color, double width) {
  return [=]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->line(0, 0, dx, dy, stroke(color, width));
    return s;
  };
}

Art labelArt(const std::string& t, double size, unsigned color, bool bold) { return textArt(t, size, color, bold); }

Art panelArt(double w, double h, unsigned fillColor, const std::string& caption, double size, unsigned textColor,
             double alpha) {
  return [=]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    c->addChild(makeRect(0, 0, w, h, fillColor, alpha, stroke(kCloudEdge, 1)));
    if (!caption.empty()) {
      auto t = box(caption, size, textColor, w - 12, h - 4);
      t->align = TextField::Align::Center;
      t->x = 6;
      // Centres by the measured text height, but keeps 2 px at the top when the text nearly fills
      // or exceeds the panel.
      t->y = std::max(2.0, (h - t->textHeight()) / 2);
      c->addChild(t);
    }
    return c;
  };
}

namespace {

// A button's plate with its caption, not yet placed.
std::pair<std::shared_ptr<Container>, std::shared_ptr<TextField>> buttonFace(double w, double h,
                                                                             const std::string& caption,
                                                                             unsigned fillColor, double size) {
  auto c = std::make_shared<Container>();
  c->mouseChildren = false;
  c->addChild(makeRect(0, 0, w, h, fillColor, 1, stroke(0x123A63, 1)));
  // The caption is returned without being added to the plate: callers measure it first, then must
  // place and add it themselves.
  return {c, box(caption, size, 0xFFFFFF, w - 12, h - 4, true)};
}

}  // namespace

Art buttonArt(double w, double h, const std::string& caption, unsigned fillColor, double size) {
  return [=]() -> DisplayPtr {
    auto [c, t] = buttonFace(w, h, caption, fillColor, size);
    t->align = TextField::Align::Center;
    t->x = 6;
    t->y = std::max(2.0, (h - t->textHeight()) / 2);
    c->addChild(t);
    return c;
  };
}

Art playButtonArt(double w, double h, const std::string& caption, unsigned fillColor, double size) {
  return [=]() -> DisplayPtr {
    auto [c, t] = buttonFace(w, h, caption, fillColor, size);
    // The mark and the caption are centred together.
    double markH = size * 0.75;
    double markW = markH * 0.85;
    double gap = size * 0.4;
    // At size 16 the mark is 10.2 wide and the gap 6.4. In a button 160 wide with a caption of 80,
    // the mark starts at 31.7 and the text at 48.3. Long captions push the start no further left
    // than 6.
    double left = std::max(6.0, (w - markW - gap - t->textWidth()) / 2);
    t->x = left + markW + gap;
    t->y = std::max(2.0, (h - t->textHeight()) / 2);
    // Level with the middle of the capitals, which sit below the middle of
    // the line's height.
    double middle = t->y + t->textHeight() / 2 + size * 0.15;
    auto mark = std::make_shared<Shape>();
    mark->polygon({{left, middle - markH / 2}, {left + markW, middle}, {left, middle + markH / 2}}, fill(0xFFFFFF));
    c->addChild(mark);
    c->addChild(t);
    return c;
  };
}

Art group(std::vector<std::pair<Art, Point>> parts) {
  return [parts = std::move(parts)]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    c->mouseEnabled = false;
    // Every call runs the parts' functions again, so two placements of a group share no pieces.
    // Later parts lie above earlier ones.
    for (const auto& [art, at] : parts) {
      auto piece = art();
      piece->x = at.x;
      piece->y = at.y;
      c->addChild(piece);
    }
    return c;
  };
}

void steps(ClipData& clip, const std::vector<int>& frames, const std::vector<std::string>& captions) {
  for (std::size_t k = 0; k < frames.size(); ++k) {
    // Set before the caption is looked at, so that a step without text can still be reached by its
    // label.
    clip.label("_" + std::to_string(k + 1), frames[k]);
    std::string caption = k < captions.size() ? captions[k] : "";
    if (caption.empty()) continue;
    // With frames {6, 11} in a clip of 25, the bands cover 6 to 10 and 11 to 25. Frames out of
    // order would give a range that ends before it starts.
    int last = k + 1 < frames.size() ? frames[k + 1] - 1 : clip.frames;
    auto& band = clip.draw("caption", frames[k], last, panelArt(940, 44, kBand, caption, 17));
    band.x = 42;
    band.y = 668;
  }
}

void listSteps(ClipData& clip, const std::vector<int>& frames, const std::vector<std::string>& captions, double x,
               double y, double rowHeight, int perColumn, double columnWidth) {
  for (std::size_t k = 0; k < frames.size(); ++k) {
    clip.label("_" + std::to_string(k + 1), frames[k]);
    if (k >= captions.size() || captions[k].empty()) continue;
    // Fills a column downwards before starting the next: with 20 per column, k = 22 lands in
    // column 1, row 2. The place follows from k, so a skipped empty text leaves its row free.
    // perColumn must not be zero.
    int column = static_cast<int>(k) / perColumn;
    int row = static_cast<int>(k) % perColumn;
    auto& line = clip.draw("step" + std::to_string(k + 1), frames[k], clip.frames,
                           group({{dotArt(5, kAccent), {6, 11}},
                                  {boxArt(captions[k], 16, kInk, columnWidth - 30, rowHeight - 2), {18, 0}}}));
    line.x = x + column * columnWidth;
    line.y = y + row * rowHeight;
  }
}

void motion(ClipData& clip, const std::string& name, const Art& art, int first, int last, Point from, Point to,
            int every) {
  // A step of zero or less would keep the loop from moving on.
  every = std::max(1, every);
  for (int f = first; f <= last; f += every) {
    // The position is taken at the start of each step, so `to` is met exactly when last - first is
    // a multiple of `every`. Frames 1 to 60 by 3 end with the step at 58, at 57/59 of the way. A
    // single frame goes straight to `to`.
    double t = last > first ? static_cast<double>(f - first) / (last - first) : 1;
    auto& p = clip.draw(name, f, std::min(last, f + every - 1), art);
    p.x = from.x + (to.x - from.x) * t;
    p.y = from.y + (to.y - from.y) * t;
  }
}

void fadeIn(ClipData& clip, const std::string& name, const Art& art, int first, int last, int until, Point at,
            int every) {
  every = std::max(1, every);
  for (int f = first; f <= last; f += every) {
    // Counting one step extra makes the first step visible already. Frames 2 to 30 by 4 give 4/32
    // = 0.125 at first and 32/32 = 1 at frame 30.
    double t = last > first ? static_cast<double>(f - first + every) / (last - first + every) : 1;
    // The final step is held to `until` in one placement, so the finished drawing needs no second
    // call.
    int end = f + every > last ? until : f + every - 1;
    auto& p = clip.draw(name, f, end, art);
    p.x = at.x;
    p.y = at.y;
    p.alpha = std::min(1.0, t);
  }
}

void show(ClipData& clip, const std::string& name, const Art& art, int first, int last, Point at) {
  auto& p = clip.draw(name, first, last, art);
  p.x = at.x;
  p.y = at.y;
}

}  // namespace artwork::lesson
