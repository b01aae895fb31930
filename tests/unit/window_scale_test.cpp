#include "platform/window_scale.h"

#include <gtest/gtest.h>

TEST(WindowScale, TheFactorFollowsTheUsableDesktopTheDesktopScaleAndTheSetting) {
  struct Case {
    int usable_w, usable_h, desktop_scale, setting, factor;
  };
  const Case cases[] = {
      // Automatic: the largest factor whose window fits beside the panels.
      {800, 600, 1, 0, 1},
      {1024, 768, 1, 0, 1},
      {1920, 1080, 1, 0, 1},
      {1600, 1200, 1, 0, 2},
      {1600, 1170, 1, 0, 1},   // a 1600 x 1200 desktop with a 30-pixel panel
      {1599, 1200, 1, 0, 1},
      {2560, 1440, 1, 0, 2},
      {2560, 1400, 1, 0, 2},   // with its panel
      {3840, 2160, 1, 0, 3},
      {3840, 2120, 1, 0, 3},
      {3840, 1800, 1, 0, 3},
      {3840, 1799, 1, 0, 2},   // the height decides
      {3199, 2400, 1, 0, 3},   // the width decides
      {5120, 2880, 1, 0, 4},
      {7680, 4320, 1, 0, 7},
      {640, 480, 1, 0, 1},     // smaller than the picture: never below 1
      // A desktop scale factor of 2 or more: at least that factor where it fits...
      {2560, 1440, 2, 0, 2},
      {3840, 2120, 2, 0, 3},
      // ...and no more than fits where it does not.
      {1920, 1080, 2, 0, 1},
      {1920, 1000, 3, 0, 1},
      {2400, 1700, 3, 0, 2},
      // The player's choice, reduced to what fits.
      {3840, 2160, 1, 1, 1},
      {3840, 2160, 1, 2, 2},
      {3840, 2160, 1, 3, 3},
      {7680, 4320, 1, 3, 3},
      {1920, 1080, 1, 2, 1},
      {2560, 1440, 2, 3, 2},
      {1920, 1080, 2, 1, 1},
      // A setting out of range counts as automatic.
      {3840, 2160, 1, 4, 3},
      {3840, 2160, 1, -1, 3},
      {1600, 1200, 1, 99, 2},
      {1920, 1080, 1, 7, 1},
      // No usable area known: the desktop's scale, or the player's choice as it is.
      {0, 0, 2, 0, 2},
      {0, 1080, 1, 0, 1},
      {-1, -1, 0, 0, 1},
      {0, 0, 1, 3, 3},
      {0, 0, 2, 9, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Choose_Window_Scale(c.usable_w, c.usable_h, c.desktop_scale, c.setting), c.factor)
        << c.usable_w << " x " << c.usable_h << ", desktop scale " << c.desktop_scale << ", setting " << c.setting;
}

TEST(WindowScale, TheDesktopScaleComesFromGdkScaleElseFromXftDpi) {
  struct Case {
    const char* gdk_scale;
    const char* resources;
    int scale;
  };
  const Case cases[] = {
      {nullptr, "", 1},
      {"2", "", 2},
      {" 3 ", "Xft.dpi:\t96\n", 3},               // GDK_SCALE first
      {"0", "Xft.dpi:\t192\n", 2},                // not a factor: the resource decides
      {"1.5", "", 1},
      {"two", "Xft.dpi:\t288\n", 3},
      {"", "", 1},
      {nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
      {nullptr, "Xft.dpi: 144\n", 1},             // 1.5 rounds down
      {nullptr, "Xft.dpi:\t191.9\n", 1},
      {nullptr, "Xft.dpi:\t192.0\n", 2},
      {nullptr, "Xft.dpi:\t96\n", 1},
      {nullptr, "Xft.dpi:\t48\n", 1},            // never below 1
      {nullptr, "Xft.dpi:\n", 1},
      {nullptr, "Xft.dpix:\t192\n*dpi:\t192\n", 1},  // other names are not the one
  };
  for (const Case& c : cases)
    EXPECT_EQ(Desktop_Scale_Factor(c.gdk_scale, c.resources), c.scale)
        << (c.gdk_scale ? c.gdk_scale : "(unset)") << " / " << c.resources;
}

// The 800 x 600 window the game places at a point and the window k times as
// large share their centre, as far as the usable area's edge allows.
TEST(WindowScale, TheScaledWindowKeepsTheCentreOfThePlaceTheGameGives) {
  struct Case {
    int game, shift, usable_edge, screen;
  };
  const Case cases[] = {
      {1520, 800, 0, 720},    // 3840 wide, 3x: centred at 1920 either way
      {780, 600, 0, 180},     // 2160 high, 3x
      {1520, 400, 0, 1120},   // 2x
      {560, 0, 0, 560},       // 1x: as given
      {-30, 0, 0, -30},       // 1x, dragged past the edge: as given
      {300, 800, 0, 0},       // the shift stops at the edge
      {300, 800, 48, 48},     // a panel on the left
      {1000, 800, 48, 200},
      {-30, 800, 0, -30},     // already beyond the edge: stays
      {20, 400, 48, 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Place_On_Screen(c.game, c.shift, c.usable_edge), c.screen)
        << c.game << " shifted " << c.shift << " with the edge at " << c.usable_edge;
}
