/*
 * Drives WidgetManager from outside: widgets are added, pointer actions are fed in through the
 * harness, and the checks read the events the owner hears, the pixels on a recording device and
 * the dirty rectangle. Positions given to the manager are relative to its area, whose top left
 * corner sits at (70, 200) on the device; presented rectangles are in device coordinates. Several
 * tests call Redraw(true) first, which uses up the initial dirty area so that later checks see
 * only their own changes. A press captures the widget it hits, and the capture then decides where
 * moves and the release go.
 */
#include <gtest/gtest.h>

#include "harness.h"

namespace quavrel::toolkit {
namespace {

using testing::ManagerHarness;
using testing::RecordingDevice;
using Kind = WidgetEventKind;
using Kinds = std::vector<WidgetEventKind>;

TEST(WidgetManager, InitPaintsTheBackgroundOverTheWholeArea) {
  ManagerHarness h;
  EXPECT_EQ(h.manager.WidgetCount(), 1u);
  EXPECT_EQ(h.manager.GetProperty(kBackgroundId, Property::Colour), 0xFFFFFF);
  h.manager.Redraw(true);
  ASSERT_EQ(h.device.presented.size(), 1u);
  // The area covers device columns 70..309 and rows 200..519, so the probes at 69 and 310 below
  // lie just outside it.
  EXPECT_EQ(h.device.presented[0], Rect::FromSize(70, 200, 240, 320));
  EXPECT_EQ(h.Screen(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(h.Screen(239, 319), 0x00FFFFFFu);
  EXPECT_EQ(h.device.At(69, 200), RecordingDevice::kUnpainted);
  EXPECT_EQ(h.device.At(310, 519), RecordingDevice::kUnpainted);
}

TEST(WidgetManager, RedrawWithNothingDirtyPresentsNothing) {
  ManagerHarness h;
  h.manager.Redraw(true);
  // The first redraw emptied the dirty rectangle, so this one has nothing to present and the count
  // stays at 1.
  h.manager.Redraw(false);
  EXPECT_EQ(h.device.presented.size(), 1u);
  EXPECT_TRUE(h.manager.DirtyRect().Empty());
}

TEST(WidgetManager, RedrawRepaintsOnlyTheDirtyRectangle) {
  ManagerHarness h;
  h.manager.Redraw(true);
  // Adding a widget marks its rectangle dirty by itself; no separate invalidation is needed before
  // the redraw.
  h.manager.AddPanel(5, 10, 20, 30, 4, 0x00FF00);
  h.manager.Redraw(false);
  ASSERT_EQ(h.device.presented.size(), 2u);
  EXPECT_EQ(h.device.presented[1], Rect::FromSize(80, 220, 30, 4));
  EXPECT_EQ(h.Screen(10, 20), 0x0000FF00u);
  h.manager.MoveWidget(5, 100, 100);
  // A move dirties the old and the new place as one enclosing rectangle, given as left, top,
  // right, bottom: 10..40 by 20..24 joined with 100..130 by 100..104.
  EXPECT_EQ(h.manager.DirtyRect(), (Rect{10, 20, 130, 104}));
  h.manager.Redraw(false);
  EXPECT_EQ(h.Screen(10, 20), 0x00FFFFFFu);
  EXPECT_EQ(h.Screen(129, 103), 0x0000FF00u);
  // The redraw above left nothing dirty, so what shows up now comes from this call alone.
  h.manager.InvalidateWidget(5);
  EXPECT_EQ(h.manager.DirtyRect(), Rect::FromSize(100, 100, 30, 4));
}

TEST(WidgetManager, PaintingAndPresentingStayInsideTheArea) {
  ManagerHarness h;
  h.manager.Redraw(true);
  h.manager.AddPanel(5, -10, -20, 30, 40, 0xFF0000);  // sticks out left and top
  h.manager.AddPanel(6, 230, 310, 50, 50, 0x0000FF);  // sticks out right and bottom
  h.manager.Redraw(false);
  ASSERT_EQ(h.device.presented.size(), 2u);
  // The two panels together span (-10, -20) to (280, 360). Cut to the 240 x 320 area and moved by
  // (70, 200), that is exactly the whole area.
  EXPECT_EQ(h.device.presented[1], Rect::FromSize(70, 200, 240, 320));
  // In manager coordinates this is (-1, -1), which panel 5 covers, and the next probe is (240,
  // 319), which panel 6 covers. Both would be painted if drawing were not clipped to the area.
  EXPECT_EQ(h.device.At(69, 199), RecordingDevice::kUnpainted);
  EXPECT_EQ(h.device.At(310, 519), RecordingDevice::kUnpainted);
  EXPECT_EQ(h.Screen(0, 0), 0x00FF0000u);
  EXPECT_EQ(h.Screen(239, 319), 0x000000FFu);
}

// One click position and whether the hot zone should hear of it.
struct HitCase {
  int x, y;
  bool hit;
};

// The low edges are outside as well as the high ones, so a zone 20 wide reacts on only 19 columns.
TEST(WidgetManager, HitTestsAreStrictOnAllFourEdges) {
  // A 20 x 10 hot zone at (10, 10): x 11..29 and y 11..19 react.
  for (const HitCase c : {HitCase{10, 15, false}, {11, 15, true}, {29, 15, true}, {30, 15, false},
                          {20, 10, false}, {20, 11, true}, {20, 19, true}, {20, 20, false}}) {
    // A new harness for each case keeps the events of one click from counting for the next.
    ManagerHarness h;
    h.manager.AddHotZone(7, 10, 10, 20, 10);
    h.Click(c.x, c.y);
    EXPECT_EQ(!h.KindsOf(7).empty(), c.hit) << c.x << "," << c.y;
  }
}

TEST(WidgetManager, PressAndReleaseOverTheWidgetSendsPressClickRelease) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 10, 10, 20, 10);
  h.Press(12, 13);
  h.Move(15, 14);
  h.Release(16, 15);
  // The comparison covers order as well as content: Click has to come before Release, both at the
  // release point.
  const std::vector<WidgetEvent> expected = {
      {7, Kind::Press, 12, 13}, {7, Kind::Drag, 15, 14},
      {7, Kind::Click, 16, 15}, {7, Kind::Release, 16, 15}};
  EXPECT_EQ(h.events, expected);  // in manager coordinates
}

TEST(WidgetManager, DragOffAndReleaseSendsReleaseOnly) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 10, 10, 20, 10);
  h.Press(12, 13);
  // The point is far outside the zone, but the capture still sends the move there as a Drag. The
  // release at the same place then drops the Click and ends the capture.
  h.Move(100, 100);
  h.Release(100, 100);
  EXPECT_EQ(h.KindsOf(7), (Kinds{Kind::Press, Kind::Drag, Kind::Release}));
  EXPECT_EQ(h.manager.Captured(), nullptr);
}

TEST(WidgetManager, TheWidgetAddedLaterLiesOnTop) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 0, 0, 50, 50);
  h.manager.AddHotZone(8, 20, 20, 50, 50);
  // (30, 30) lies in both zones. The upper one gets the three events Press, Click and Release, and
  // nothing is passed on to the one beneath.
  h.Click(30, 30);
  EXPECT_TRUE(h.KindsOf(7).empty());
  EXPECT_EQ(h.KindsOf(8).size(), 3u);
}

TEST(WidgetManager, ADisabledWidgetLetsThePressFallThrough) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 0, 0, 50, 50);
  // Zone 8 covers zone 7 completely, so zone 7 can hear a press only if the search skips the
  // disabled widget and goes on downwards.
  h.manager.AddHotZone(8, 0, 0, 50, 50);
  h.manager.SetProperty(8, Property::Enabled, 0);
  h.Click(30, 30);
  // Only presses look at Enabled: the release lands on the disabled widget on top,
  // which is not the captured one, so there is no Click.
  EXPECT_EQ(h.KindsOf(7), (Kinds{Kind::Press, Kind::Release}));
  EXPECT_TRUE(h.KindsOf(8).empty());
}

// The counterpart of the test above: here the topmost widget at the release is the captured one,
// so the Click is sent although the widget is disabled by then.
TEST(WidgetManager, ReleaseOverACapturedWidgetDisabledMeanwhileStillClicks) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 0, 0, 50, 50);
  h.Press(30, 30);
  h.manager.SetProperty(7, Property::Enabled, 0);
  h.Release(30, 30);
  EXPECT_EQ(h.KindsOf(7), (Kinds{Kind::Press, Kind::Click, Kind::Release}));
}

TEST(WidgetManager, AClickHandlerMayRebuildThePage) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 0, 0, 50, 50);
  // The handler runs while the manager is still delivering the release, so the captured widget
  // vanishes in the middle of that work.
  h.onEvent = [&h](const WidgetEvent& e) {
    if (e.kind != Kind::Click) return;
    // The new page reuses the id (and quite possibly the freed memory).
    h.manager.RemoveWidgets(-1, -1);
    for (int i = 0; i < 4; ++i) h.manager.AddHotZone(7, 0, 0, 50, 50);
  };
  h.Click(30, 30);
  // No Release follows the Click, because the widget that was pressed is gone. The new widgets
  // have the same id and place but must not be taken for it.
  EXPECT_EQ(h.KindsOf(7), (Kinds{Kind::Press, Kind::Click}));
  // RemoveWidgets(-1, -1) takes the background too, so only the four new zones are counted.
  EXPECT_EQ(h.manager.WidgetCount(), 4u);
  EXPECT_EQ(h.manager.Captured(), nullptr);
}

TEST(WidgetManager, APressHandlerThatRemovesTheWidgetEndsTheCapture) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 0, 0, 50, 50);
  h.onEvent = [&h](const WidgetEvent& e) {
    if (e.kind == Kind::Press) h.manager.RemoveWidgets(7, 7);
  };
  h.Press(30, 30);
  h.Move(31, 31);
  h.Release(31, 31);
  // Removing the widget from inside its own Press ends the capture, so the later move and release
  // find no target. A capture left in place would refer to a destroyed widget.
  EXPECT_EQ(h.KindsOf(7), (Kinds{Kind::Press}));
}

TEST(WidgetManager, ALostReleaseIsEndedByTheNextPress) {
  ManagerHarness h;
  // A button is used here rather than a hot zone because its pressed flag can be inspected.
  h.manager.AddButton(7, 0, 0, 50, 50, "", "");
  h.manager.AddHotZone(8, 100, 100, 50, 50);
  h.Press(30, 30);
  h.Press(120, 120);  // no release in between
  const auto* button = dynamic_cast<const PressableWidget*>(h.manager.FindWidget(7));
  EXPECT_FALSE(button->Pressed());
  // The button pops back up, but its owner is sent neither Click nor Release for the press that
  // was cut short.
  EXPECT_EQ(h.KindsOf(7), (Kinds{Kind::Press}));
  EXPECT_EQ(h.manager.Captured(), h.manager.FindWidget(8));
}

TEST(WidgetManager, MovesWithoutACaptureDoNothing) {
  ManagerHarness h;
  h.manager.AddHotZone(7, 0, 0, 50, 50);
  h.manager.Redraw(true);
  h.Move(30, 30);
  h.Release(30, 30);
  EXPECT_TRUE(h.events.empty());
  // The one presentation is that of Redraw(true): without a capture a move neither sends events
  // nor paints.
  EXPECT_EQ(h.device.presented.size(), 1u);
}

TEST(WidgetManager, TheHitRangeIncludesLowAndExcludesHigh) {
  ManagerHarness h;
  h.manager.AddHotZone(2500, 0, 0, 50, 50);
  h.manager.AddHotZone(2541, 100, 0, 50, 50);
  h.manager.AddHotZone(3, 0, 100, 50, 50);
  // The range is half open, so 2500 reacts and 2541 does not. RemoveWidgets differs: there the
  // last id is included.
  h.manager.SetHitRange(2500, 2541);
  h.Click(20, 20);
  h.Click(120, 20);
  h.Click(20, 120);
  EXPECT_EQ(h.KindsOf(2500).size(), 3u);
  EXPECT_TRUE(h.KindsOf(2541).empty());
  EXPECT_TRUE(h.KindsOf(3).empty());
  // Passing -1 for both ends lifts the limit, and 2541 reacts again.
  h.manager.SetHitRange(-1, -1);
  h.Click(120, 20);
  EXPECT_EQ(h.KindsOf(2541).size(), 3u);
}

// Ids left after RemoveWidgets(first, last) on a page of ids 0, 1, 1, 2000, 2120, 2121, 2122.
std::vector<ControlId> IdsAfterRemoving(int first, int last) {
  ManagerHarness h;
  // The harness already holds the background with id 0, so only the other ids are added.
  for (ControlId id : {1, 1, 2000, 2120, 2121, 2122}) h.manager.AddHotZone(id, 0, 0, 5, 5);
  h.manager.RemoveWidgets(first, last);
  std::vector<ControlId> ids;
  // Id 1 is looked up once although two widgets carry it, so it disappears from the result only if
  // both were removed.
  for (ControlId id : {0, 1, 2000, 2120, 2121, 2122})
    if (h.manager.FindWidget(id)) ids.push_back(id);
  return ids;
}

TEST(WidgetManager, RemoveWidgetsRules) {
  // Both ends of the range are removed.
  EXPECT_EQ(IdsAfterRemoving(2120, 2121), (std::vector<ControlId>{0, 1, 2000, 2122}));
  // With -1 as the last id there is no upper limit, so 2000 and the ids above it go.
  EXPECT_EQ(IdsAfterRemoving(2000, -1), (std::vector<ControlId>{0, 1}));
  // A negative first id removes the whole page whatever the last id is: 2000 goes although it is
  // above 5, and so does the background.
  EXPECT_EQ(IdsAfterRemoving(-1, 5), (std::vector<ControlId>{}));
  EXPECT_EQ(IdsAfterRemoving(-1, -1), (std::vector<ControlId>{}));
  EXPECT_EQ(IdsAfterRemoving(5000, 6000), (std::vector<ControlId>{0, 1, 2000, 2120, 2121, 2122}));
}

TEST(WidgetManager, RemovedWidgetsAreRepaintedAway) {
  ManagerHarness h;
  h.manager.AddPanel(5, 10, 10, 5, 5, 0);
  h.manager.Redraw(true);
  h.manager.RemoveWidgets(5, 5);
  // The removal itself has to record the rectangle, since afterwards no widget is left that could
  // be invalidated.
  EXPECT_EQ(h.manager.DirtyRect(), Rect::FromSize(10, 10, 5, 5));
  h.manager.Redraw(false);
  EXPECT_EQ(h.Screen(12, 12), 0x00FFFFFFu);
}

TEST(WidgetManager, PropertiesByIdReachEveryWidgetWithThatId) {
  ManagerHarness h;
  h.manager.AddHotZone(2, 0, 0, 50, 50);
  h.manager.AddPicture(1, 0, 0, 50, 50, "");
  h.manager.AddLabel(1, 0, 0, 50, 50, 0, 0, "X");
  // The picture and the label both cover zone 2. Were only the first match changed, the other
  // would take the press and zone 2 would hear nothing.
  h.manager.SetProperty(1, Property::Enabled, 0);    // every decoration at once
  h.manager.SetProperty(999, Property::Enabled, 0);  // no such id: nothing happens
  EXPECT_EQ(h.manager.GetProperty(1, Property::Enabled), 0);
  h.Press(20, 20);
  EXPECT_EQ(h.KindsOf(2), (Kinds{Kind::Press}));
  EXPECT_EQ(h.manager.GetProperty(999, Property::Value), 0);
}

TEST(WidgetManager, UnknownPropertyNumbers) {
  ManagerHarness h;
  h.manager.AddPicture(1, 0, 0, 5, 5, "");
  h.manager.AddHotZone(2, 0, 0, 5, 5);
  h.manager.AddPanel(3, 0, 0, 5, 5, 0x123456);
  // What a widget answers for Value depends on its type: a picture gives -1 and a hot zone 0, so
  // callers can't rely on one number meaning "no value".
  EXPECT_EQ(h.manager.GetProperty(1, Property::Value), -1);
  EXPECT_EQ(h.manager.GetProperty(1, Property::Alpha), 255);
  EXPECT_EQ(h.manager.GetProperty(2, Property::Value), 0);
  EXPECT_EQ(h.manager.GetProperty(2, Property::Enabled), 1);
  EXPECT_EQ(h.manager.GetProperty(3, static_cast<Property>(99)), 0);
  h.manager.Redraw(true);
  h.manager.SetProperty(3, static_cast<Property>(99), 1);  // stored nowhere, still dirty
  EXPECT_EQ(h.manager.DirtyRect(), Rect::FromSize(0, 0, 5, 5));
}

// An event filter that answers false for one pointer action and logs every question.
class VetoFilter : public Widget {
 public:
  // The filter is a widget only so that it can answer Accepts. It has no size and is handed to
  // SetEventFilter instead of being added to the page.
  VetoFilter(WidgetManager& manager, PointerAction vetoed)
      : Widget(manager, 99, 0, 0, 0, 0), vetoed_(vetoed) {}
  void HandlePointer(PointerAction, int, int) override {}
  void Draw(Surface&, int, int) override {}
  bool Accepts(ControlId targetId, PointerAction action, int x, int y) override {
    // The question is logged before it is answered, so vetoed deliveries appear in the log too.
    asked.push_back({targetId, action, x, y});
    return action != vetoed_;
  }
  struct Question {
    ControlId targetId;
    PointerAction action;
    int x, y;
    // Lets a whole log be compared in one EXPECT_EQ.
    bool operator==(const Question&) const = default;
  };
  std::vector<Question> asked;

 private:
  PointerAction vetoed_;
};

// One vetoed action and what remains of a press, move and release sequence on a button.
struct VetoCase {
  PointerAction vetoed;
  bool releaseOver;     // release over the button (Up) or away from it (Leave)
  Kinds expected;       // what the owner hears of the button
  bool pressedAfter;    // the button's pressed flag once the release is handled
};

TEST(WidgetManager, TheEventFilterVetoesDeliveriesAndTheirEvents) {
  const VetoCase cases[] = {
      // A vetoed Down keeps the capture but sends no Press; the button stays released.
      {PointerAction::Down, true, {Kind::Drag, Kind::Click, Kind::Release}, false},
      // A vetoed Up sends neither Click nor Release; the button is never told.
      {PointerAction::Up, true, {Kind::Press, Kind::Drag}, true},
      // A vetoed Leave sends no Release.
      {PointerAction::Leave, false, {Kind::Press, Kind::Drag}, true},
      // A vetoed Move sends no Drag; the rest goes on.
      {PointerAction::Move, true, {Kind::Press, Kind::Click, Kind::Release}, false},
  };
  for (const VetoCase& c : cases) {
    ManagerHarness h;
    h.manager.AddButton(7, 10, 10, 40, 20, "", "");
    // The filter is declared after the harness and so destroyed before it, which is why it is
    // unhooked at the end of the loop body.
    VetoFilter filter(h.manager, c.vetoed);
    h.manager.SetEventFilter(&filter);
    h.Press(20, 15);
    h.Move(22, 16);
    // The button spans x 10..50: 25 is over it and is delivered as Up, while 100 is off it and
    // becomes Leave.
    const int releaseX = c.releaseOver ? 25 : 100;
    h.Release(releaseX, 17);
    const int at = static_cast<int>(c.vetoed);
    EXPECT_EQ(h.KindsOf(7), c.expected) << "vetoed action " << at;
    const auto* button = dynamic_cast<const PressableWidget*>(h.manager.FindWidget(7));
    // The button clears its flag only when it is told of the Up or Leave, so vetoing either one
    // leaves it pressed.
    EXPECT_EQ(button->Pressed(), c.pressedAfter) << at;
    // The filter has no say over the capture, which ends with the release in all four cases.
    EXPECT_EQ(h.manager.Captured(), nullptr) << at;
    // The filter is asked with the target's id and manager coordinates, once per delivery.
    using Q = VetoFilter::Question;
    const PointerAction last = c.releaseOver ? PointerAction::Up : PointerAction::Leave;
    // An Up can lead to two events, Click and Release, yet it is one delivery and so one question.
    // A vetoed Down doesn't stop the later questions either.
    EXPECT_EQ(filter.asked, (std::vector<Q>{{7, PointerAction::Down, 20, 15},
                                            {7, PointerAction::Move, 22, 16},
                                            {7, last, releaseX, 17}}))
        << at;
    h.manager.SetEventFilter(nullptr);
  }
}

TEST(WidgetManager, NothingHappensBeforeInit) {
  WidgetManager manager;
  manager.MouseDown(1, 1);
  manager.MouseUp(1, 1);
  manager.Redraw(true);
  // The background widget comes with Init, so before it the page is really empty.
  EXPECT_EQ(manager.WidgetCount(), 0u);
}

TEST(WidgetManager, WorksWithoutACallback) {
  RecordingDevice device;
  WidgetManager manager;
  // The last argument stands where the callback would be. With nobody to notify, the press must
  // still start a capture and the release must end it.
  manager.Init(&device, 0, 0, 10, 10, 0, nullptr);
  manager.AddHotZone(3, 0, 0, 10, 10);
  manager.MouseDown(5, 5);
  manager.MouseUp(5, 5);
  EXPECT_EQ(manager.Captured(), nullptr);
}

}  // namespace
}  // namespace quavrel::toolkit
