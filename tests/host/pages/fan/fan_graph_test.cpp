// Curves as pixels, and the rules by which the points of the chart are dragged.
#include "pages/fan/fan_graph.h"

#include "gui/text/tool_tip.h"
#include "gui/view/screen_metrics.h"
#include "pages/fan/fan_curve_chart.h"
#include "pages/fan/fan_curve_preview.h"
#include "pages/fan/fan_profiles.h"
#include "tests/host/support/toolkit.h"

namespace orvo {
namespace {

using testing::ElementsAre;

TEST(FanGraph, CurvesSurviveTheWayToPixelsAndBack) {
  const FanCurve pixels = CurveToPixels({{0, 20, 41, 60, 100}, {0, 51, 128, 153, 255}}, {495, 246});
  EXPECT_THAT(pixels.temperatures, ElementsAre(0, 99, 203, 297, 495));
  EXPECT_THAT(pixels.duties, ElementsAre(246, 197, 123, 98, 0));
  for (const FanGraph graph : {FanGraph{495, 246}, FanGraph{928, 345}}) {
    for (int value = 0; value <= 100; ++value) {
      EXPECT_EQ(graph.TemperatureAt(graph.XOf(value)), value);
      EXPECT_EQ(graph.PercentAt(graph.YOf(value)), value);
    }
  }
}

// Every pixel that differs between two drawn curves lies in the strips that the change names, and the strips do not
// overlap, so that the screen can paint each of them alone.
TEST(FanGraph, TheChangeOfACurveHoldsEveryPixelThatItChanges) {
  const Rect area = Rect::At(20, 12, 495, 246);
  const auto draw = [&](const FanCurve& pixels) {
    Bitmap bitmap = Bitmap::Create(area.right + 20, area.bottom + 20);
    Canvas canvas(bitmap);
    DrawFanCurve(canvas, pixels, area, kOpaqueWhite);
    return bitmap;
  };
  const FanCurve start{{0, 99, 203, 297, 400}, {196, 196, 123, 98, 0}};
  const FanCurve moves[][2] = {
      {start, {{0, 99, 207, 297, 400}, {196, 196, 120, 98, 0}}},
      {start, {{0, 99, 203, 301, 400}, {196, 196, 123, 94, 0}}},
      // Level segments that leap from the bottom to the top, and points that meet.
      {{{0, 247, 309, 371, 464}, {246, 246, 246, 66, 0}}, {{0, 247, 309, 371, 464}, {246, 0, 0, 0, 0}}},
      {start, {{0, 99, 99, 297, 400}, {196, 196, 196, 98, 0}}},
      {start, {{0, 0, 203, 297, 495}, {246, 246, 123, 0, 0}}},
  };
  for (const auto& [before, after] : moves) {
    const std::vector<Rect> parts = FanCurveChange(before, after, area, area.Height() / 6);
    const Bitmap old = draw(before), now = draw(after);
    int changed = 0;
    for (int y = 0; y < old.Height(); ++y) {
      for (int x = 0; x < old.Width(); ++x) {
        if (old.Row(y)[x] == now.Row(y)[x]) continue;
        ++changed;
        EXPECT_TRUE(std::ranges::any_of(parts, [&](const Rect& part) { return part.Contains(x, y); }))
            << x << "," << y << " after " << after.temperatures[2];
      }
    }
    EXPECT_GT(changed, 0);
    for (size_t i = 0; i < parts.size(); ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(parts[i].Intersects(parts[j])) << i << " " << j;
    }
  }
}

// On a screen whose two scale factors differ.
class FanChart : public ToolkitTest {
 protected:
  FanChart() : ToolkitTest(1280, 1024) {
    points = AddPoints(*chart);
    Load({0, 40, 50, 60, 75});
  }

  static std::array<CViewNode*, kFanCurvePoints> AddPoints(CFanCurveChart& chart) {
    chart.ApplyProperties(BuildPropertyList({At(100, 100), Size(515, 266)}));
    std::array<CViewNode*, kFanCurvePoints> added{};
    for (CViewNode*& point : added) {
      point = chart.GetChildHost()->Add<CControl>()->GetNode();
      point->SetSize(ScaleX(21), ScaleY(21));
    }
    return added;
  }

  // Whether the screen shows what a chart made afresh in the same state would show.
  bool LooksAsAFreshChart() {
    Settle();
    const std::vector<uint32_t> shown = fake::Graphics().pixels;
    auto* fresh = Top()->Add<CFanCurveChart>();
    AddPoints(*fresh);
    fresh->SetRecord(chart->GetRecord());
    fresh->SetFanOff(chart->GetFanOff());
    fresh->SetMode(chart->GetMode());
    fresh->MovePoints(chart->GetPoints());
    chart->GetNode()->SetVisible(false);
    Settle();
    const bool same = shown == fake::Graphics().pixels;
    fresh->GetNode()->Remove();
    chart->GetNode()->SetVisible(true);
    Settle();
    return same;
  }

  void Load(std::array<uint32_t, kFanCurvePoints> temperatures) {
    FanRecord record{.manual = {{}, {51, 102, 128, 204, 255}}};
    std::copy(temperatures.begin(), temperatures.end(), record.manual.temperatures);
    chart->SetRecord(RecordCurvesToPixels(record, graph));
    chart->SetMode(FanProfile::Manual);
    chart->RestorePoints();
    Settle();
  }

  Point Grip(int temperature, int percent) const {
    return {ScaleX(100) + graph.XOf(temperature) + 5, ScaleY(100) + graph.YOf(percent) + 5};
  }
  Point ValueOf(size_t point) const {
    return {graph.TemperatureAt(points[point]->GetX()), graph.PercentAt(points[point]->GetY())};
  }
  Point DragTo(size_t point, int temperature, int percent) {
    Drag({points[point]->GetAbsoluteX() + 5, points[point]->GetAbsoluteY() + 5}, Grip(temperature, percent));
    return ValueOf(point);
  }

  const FanGraph graph = FanGraph::OfChart();
  CFanCurveChart* chart = Top()->Add<CFanCurveChart>();
  std::array<CViewNode*, kFanCurvePoints> points{};
};

TEST_F(FanChart, PointsKeepTheirOrder) {
  EXPECT_EQ(DragTo(2, 41, 50), (Point{45, 50}));
  EXPECT_EQ(DragTo(2, 90, 50), (Point{55, 50}));
  EXPECT_EQ(DragTo(1, -15, 40), (Point{0, 40}));
  EXPECT_EQ(DragTo(3, 99, 80), (Point{75, 80}));

  Load({0, 40, 43, 46, 75});
  EXPECT_EQ(DragTo(2, 44, 50).y, 50);
}

TEST_F(FanChart, TheDutyNeverFallsAndKeepsWithinTheEnds) {
  EXPECT_EQ(DragTo(2, 50, 0), (Point{50, 20}));
  EXPECT_EQ(ValueOf(1), (Point{40, 20}));
  EXPECT_EQ(DragTo(1, 40, 120), (Point{40, 100}));
  EXPECT_EQ(ValueOf(3), (Point{60, 100}));
  EXPECT_TRUE(ScreenEqualsFullRepaint());

  chart->RestorePoints();
  Settle();
  EXPECT_EQ(ValueOf(3), (Point{60, 80}));
  chart->SetMode(FanProfile::Turbo);
  EXPECT_EQ(DragTo(2, 45, 45), (Point{50, 50}));
}

// A step of a drag draws again the strips where the edited curve moved, which must look as a fresh drawing of the chart
// does. A drag is reckoned from what the chart shows: here the points went back while another profile was shown, where
// their moves are not followed, and the drag ends where the one before did.
TEST_F(FanChart, ADragRepaintsTheCurveWhereItMovedAsAFullRepaintWould) {
  const int chartPixels = chart->GetNode()->GetWidth() * chart->GetNode()->GetHeight();
  MoveTo(Grip(50, 50));
  SetButton(PointerButton::Left);
  for (int step = 1; step <= 6; ++step) {
    const size_t sent = fake::Graphics().pixelsSent;
    MoveTo(Grip(50 + step, 50 + 2 * step));
    EXPECT_LT(fake::Graphics().pixelsSent - sent, chartPixels / 3) << "step " << step;
  }
  SetButton(PointerButton::None);
  EXPECT_EQ(ValueOf(2), (Point{55, 62}));
  EXPECT_TRUE(ScreenEqualsFullRepaint());

  chart->SetMode(FanProfile::Turbo);
  chart->MovePoints(chart->GetRecord().manual);
  chart->SetMode(FanProfile::Manual);
  Settle();
  EXPECT_EQ(ValueOf(2), (Point{50, 50}));
  Drag(Grip(50, 50), Grip(56, 62));
  EXPECT_EQ(ValueOf(2), (Point{55, 62}));
  EXPECT_TRUE(ScreenEqualsFullRepaint());
}

// The line of the saved curve is kept from one drawing to the next, and must follow the saved curve, the "fan off"
// choice and the record.
TEST_F(FanChart, TheSavedCurveIsDrawnAgainWhenItChanges) {
  Drag(Grip(50, 50), Grip(56, 62));
  ASSERT_TRUE(LooksAsAFreshChart());
  chart->SavePoints();
  EXPECT_TRUE(LooksAsAFreshChart());
  chart->SetFanOff(true);
  EXPECT_TRUE(LooksAsAFreshChart());
  Load({0, 30, 45, 70, 90});
  EXPECT_TRUE(LooksAsAFreshChart());
  Drag(Grip(70, 80), Grip(66, 70));
  chart->RestorePoints();
  EXPECT_TRUE(LooksAsAFreshChart());
}

// The strips of a drag are painted over what was kept of the ground beneath the chart, which must follow the ground
// and the chart: a ground that changes, moves, comes and goes, the chart moved or saved, another record.
TEST_F(FanChart, ADragPaintsOverTheGroundAsItIsNow) {
  const Point grip = Grip(50, 50);
  CViewNode* ground = Top()->AddNode();
  ground->SetPosition(grip.x - 40, grip.y - 30);
  ground->SetSize(80, 60);
  ground->SetBackgroundColor(0x80336699);
  Top()->MoveChildToStart(ground);
  CViewNode* chartNode = chart->GetNode();
  const std::function<void()> changes[] = {
      [] {},
      [&] { ground->SetBackgroundColor(0xA0996633); },
      [&] { ground->SetPosition(grip.x - 20, grip.y - 50); },
      [&] { ground->SetVisible(false); },
      [&] { ground->SetVisible(true); },
      [&] { Top()->MoveChildToEnd(ground); },
      [&] { Top()->MoveChildToStart(ground); },
      [&] { chartNode->SetPosition(chartNode->GetX() + 3, chartNode->GetY()); },
      [&] { chart->SavePoints(); },
      [&] { chart->SetFanOff(true); },
      [&] {
        Load({0, 30, 45, 70, 90});
      },
  };
  for (size_t change = 0; change < std::size(changes); ++change) {
    changes[change]();
    const Point from = CentreOf(points[2]);
    MoveTo(from);
    SetButton(PointerButton::Left);
    for (int step = 1; step <= 3; ++step) {
      MoveTo({from.x + 4 * step, from.y - 3 * step});
      ASSERT_TRUE(ScreenEqualsFullRepaint()) << "change " << change << ", step " << step;
    }
    SetButton(PointerButton::None);
  }
}

TEST_F(FanChart, AToolTipFollowsTheDrag) {
  const CToolTip* tip = CRootWindow::Instance().GetToolTip();
  MoveTo(Grip(50, 50));
  SetButton(PointerButton::Left);
  MoveTo(Grip(52, 44));
  EXPECT_TRUE(tip->GetNode()->IsVisible());
  EXPECT_EQ(tip->GetText(), u"Temperature: 52°C\nFan Power Duty: 44%");
  SetButton(PointerButton::None);
  EXPECT_FALSE(tip->GetNode()->IsVisible());
}

TEST_F(FanChart, TheHistoryIsFilledBelowItsLine) {
  auto* history = Top()->Add<CFanCurvePreview>();
  history->ApplyProperties(BuildPropertyList({Size(80, 75)}));
  for (int i = 0; i < 50; ++i) history->AddSample(60);
  Settle();
  EXPECT_NE(ColorAt(75, 45), 0u);
  EXPECT_EQ(ColorAt(75, 35), 0u);
  EXPECT_EQ(ColorAt(40, 45), 0u);
}

}  // namespace
}  // namespace orvo
