// Hit testing from the top of the draw order down, and pointer events on scripted input.
#include <string>
#include <vector>

#include "engine/ui/UITestScene.h"

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/UITestInput.h>

using namespace engine;

namespace {

// Records every pointer event it gets, as "<object>:<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // Not owned. It is the log of the fixture, so that several recorders can write into one
    // sequence. Null is allowed and means that only the counters below are kept.
    std::vector<std::string>* log = nullptr;
    // Sum of the deltas of the drag events received, so after a complete drag it can be compared
    // with the total movement asked for.
    Vector2 dragged;
    Vector2 scrolled;
    // Id of the pointer behind the latest event of whatever kind; it keeps this start value until
    // a first event arrives.
    int lastPointer = -99;

    // The shared end of the handlers. The entry starts with the name of the object the recorder
    // sits on, which shows who received the event after bubbling and not just what the pointer
    // hit.
    void Note(const char* what, const PointerEventData& e) {
        lastPointer = e.pointerId;
        if (log) log->push_back(name() + ":" + what);
    }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begindrag", e); }
    void OnDrag(PointerEventData& e) override {
        dragged += e.delta;
        Note("drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Note("enddrag", e); }
    void OnScroll(PointerEventData& e) override {
        scrolled += e.scrollDelta;
        Note("scroll", e);
    }
};

class EventSystemTest : public uitest::UIScene {
protected:
    // Adds a recorder to the rect's object and connects it to the one log of the fixture. Because
    // recorded objects share that log, the order of events between two objects can be read from it
    // too.
    Recorder* Record(RectTransform* rt) {
        auto* r = rt->gameObject().AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Returns the frontmost object at a screen point, or null when nothing is hit. The canvases
    // are updated first because tests move, create and re-sort things without running a frame, and
    // the raycast needs the current layout.
    GameObject* TopAt(Vector2 p) {
        std::vector<RaycastResult> hits;
        Canvas::ForceUpdateCanvases();
        EventSystem::current()->RaycastAll(p, hits);
        // The hits are sorted front to back, so the first one is the object that would get the
        // pointer.
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
    std::vector<std::string> log;
};

// Checks the sort keys in their order of weight: sorting layer, then order within the layer, then
// place in the hierarchy. In the third case canvas a has order 0 against 100 and still wins, since
// "High" stands after "Low" in the layer list.
TEST_F(EventSystemTest, TheTopmostCanvasTakesThePointer) {
    SortingLayer::SetLayers({"Default", "Low", "High"});
    struct Case {
        const char* label;
        // first canvas (created first), second canvas
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        const char* expected;
    };
    const Case cases[] = {
        {"same sorting: the later canvas in the hierarchy", "Default", 0, "Default", 0, "b"},
        {"higher order wins though created first", "Default", 5, "Default", 0, "a"},
        {"higher sorting layer beats a higher order", "High", 0, "Low", 100, "a"},
        {"back to the order within one layer", "Low", 1, "Low", 2, "b"},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset runtime, so the screen size, the layers and the event
        // system have to be set up again before its canvases are made.
        Runtime::Reset();
        Screen::SetVirtualSize(720, 1280);
        SortingLayer::SetLayers({"Default", "Low", "High"});
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Canvas* a = MakeCanvas("canvasA", c.orderA);
        a->SetSortingLayerName(c.layerA);
        Canvas* b = MakeCanvas("canvasB", c.orderB);
        b->SetSortingLayerName(c.layerB);
        MakeRect("a", a->transform(), {0, 0}, {200, 200});
        MakeRect("b", b->transform(), {50, 0}, {200, 200});
        // With the screen centre at x 360, a spans 260 to 460 and b, shifted by 50, spans 310 to
        // 510. So 380 lies in both, 265 only in a and 495 only in b, while (10, 10) is outside
        // both.
        GameObject* top = TopAt({380, 640});
        ASSERT_NE(top, nullptr) << c.label;
        EXPECT_EQ(top->name(), c.expected) << c.label;
        // Where only one lies, that one.
        EXPECT_EQ(TopAt({265, 640})->name(), "a") << c.label;
        EXPECT_EQ(TopAt({495, 640})->name(), "b") << c.label;
        EXPECT_EQ(TopAt({10, 10}), nullptr) << c.label;
    }
}

// The panel covers x 160 to 560 and y 440 to 840, inPanel x 310 to 410, and later x 370 to 470. At
// x 360 the child beats its parent; at x 400 all three overlap and the panel's later sibling beats
// the panel's child; at y 800 only the panel is left.
TEST_F(EventSystemTest, WithinACanvasTheLastDrawnIsOnTop) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {400, 400});
    MakeRect("inPanel", *panel, {0, 0}, {100, 100});
    MakeRect("later", canvas->transform(), {60, 0}, {100, 100});
    EXPECT_EQ(TopAt({360, 640})->name(), "inPanel");
    EXPECT_EQ(TopAt({400, 640})->name(), "later");
    EXPECT_EQ(TopAt({360, 800})->name(), "panel");
}

// Until it overrides the sorting, the nested canvas is drawn with its parent at order 0, below the
// canvas of order 3. With the override its own order of 10 counts, and it comes out on top
// although its parent stays below.
TEST_F(EventSystemTest, ANestedCanvasOverridingTheSortingDrawsOverItsParent) {
    Canvas* low = MakeCanvas("low", 0);
    Canvas* high = MakeCanvas("high", 3);
    MakeRect("highRect", high->transform(), {0, 0}, {200, 200});
    Canvas* nested = MakeCanvas("nested", 0, &low->transform());
    MakeRect("nestedRect", nested->transform(), {0, 0}, {200, 200});
    EXPECT_EQ(TopAt({360, 640})->name(), "highRect");
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    EXPECT_EQ(TopAt({360, 640})->name(), "nestedRect");
}

// The label covers the button exactly and is drawn later, so it would take the pointer whenever it
// counted as a target. It is kept out in two ways, first by its raycast flag and then by a
// disabled component.
TEST_F(EventSystemTest, GraphicsThatAreNotRaycastTargetsAreSkipped) {
    Canvas* canvas = MakeCanvas("canvas");
    MakeRect("button", canvas->transform(), {0, 0}, {200, 200});
    RectTransform* label = MakeRect("label", canvas->transform(), {0, 0}, {200, 200});
    label->gameObject().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TopAt({360, 640})->name(), "button");
    // Switching the object off and on again before the component is disabled makes the second
    // check cover a graphic that has been through a whole deactivation as well.
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    label->gameObject().GetComponent<Image>()->SetEnabled(false);
    // The flag goes back to true so that the disabled component alone keeps the label from being
    // hit.
    label->gameObject().GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(TopAt({360, 640})->name(), "button");
}

// Compares the whole log, so an additional, missing or reordered event fails. The enter has to
// come before the down, and the click is only sent after the up.
TEST_F(EventSystemTest, AClickGoesDownUpAndClickOnTheObjectUnderThePointer) {
    Canvas* canvas = MakeCanvas("canvas");
    Record(MakeRect("target", canvas->transform(), {0, 0}, {200, 100}));
    ASSERT_TRUE(UITestInput::Click("target"));
    const std::vector<std::string> expected = {"target:enter", "target:down", "target:up", "target:click"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAbove) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* card = MakeRect("card", canvas->transform(), {0, 0}, {300, 300});
    auto* button = card->gameObject().AddComponent<Button>();
    int clicks = 0;
    // The listener refers to a local variable, so the button must not be clicked once the test
    // body has ended.
    button->onClick.AddListener(nullptr, [&] { ++clicks; });
    MakeRect("icon", *card, {0, 0}, {50, 50});  // an image without handlers over the button
    UITestInput::Click("icon");
    EXPECT_EQ(clicks, 1);
}

// Presses on a, whose centre is at x 160, and releases on b, centred at x 560. Neither may report
// a click, because a click needs press and release on the same object.
TEST_F(EventSystemTest, ReleasingOverAnotherObjectIsNoClick) {
    Canvas* canvas = MakeCanvas("canvas");
    Record(MakeRect("a", canvas->transform(), {-200, 0}, {100, 100}));
    Record(MakeRect("b", canvas->transform(), {200, 0}, {100, 100}));
    ScriptedInput::MovePointer(*UITestInput::ScreenCenterOf("a"));
    ScriptedInput::PressMouseButton(0);
    // Each input step gets a frame of its own. Without it the press, the move and the release
    // would all reach the event system together, and there would be no frame in which the pointer
    // is held down over a.
    Runtime::Frame(1.0 / 60);
    // Moving jumps straight to b: a drag would need a drag handler on a, which the recorder has, so
    // this also checks that a drag ends without a click.
    ScriptedInput::MovePointer(*UITestInput::ScreenCenterOf("b"));
    Runtime::Frame(1.0 / 60);
    ScriptedInput::ReleaseMouseButton(0);
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:click"), 0);
    // The up and the end of the drag go to the object that was pressed, although the pointer is
    // over b by then. Enter and exit follow the pointer's position instead.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:up"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:enddrag"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:exit"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:enter"), 1);
}

TEST_F(EventSystemTest, ADragBeyondTheThresholdDragsAndDoesNotClick) {
    Canvas* canvas = MakeCanvas("canvas");
    Recorder* r = Record(MakeRect("handle", canvas->transform(), {0, 0}, {100, 100}));
    // Four steps of (7.5, -10) are 12.5 pixels each, more than the 10-pixel threshold, so dragging
    // begins with the first step.
    ASSERT_TRUE(UITestInput::Drag("handle", {30, -40}, 4));
    EXPECT_EQ(std::count(log.begin(), log.end(), "handle:begindrag"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "handle:enddrag"), 1);
    // The pointer ends 30 and 40 pixels from the centre of a handle that reaches 50 to each side,
    // so it is released over the pressed object. It is the drag that suppresses the click here,
    // not leaving the handle.
    EXPECT_EQ(std::count(log.begin(), log.end(), "handle:click"), 0);
    // The first step already passes the threshold, so every step's movement arrives as a drag.
    EXPECT_EQ(r->dragged, Vector2(30, -40));
    // Iterators into the same log compare by position, so this says that the first begin-drag
    // stands before the first drag.
    EXPECT_LT(std::find(log.begin(), log.end(), "handle:begindrag"),
              std::find(log.begin(), log.end(), "handle:drag"));
    EXPECT_LT(std::find(log.begin(), log.end(), "handle:drag"),
              std::find(log.begin(), log.end(), "handle:enddrag"));
}

TEST_F(EventSystemTest, AWobbleUnderTheThresholdStillClicks) {
    Canvas* canvas = MakeCanvas("canvas");
    // The recorder handles drags here too, so the short distance alone decides that this counts as
    // a click.
    Record(MakeRect("handle", canvas->transform(), {0, 0}, {100, 100}));
    ASSERT_TRUE(UITestInput::Drag("handle", {5, 5}, 2));  // 7 pixels, under the 10-pixel threshold
    EXPECT_EQ(std::count(log.begin(), log.end(), "handle:begindrag"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "handle:click"), 1);
}

// The entry has no handler of its own, so the scroll has to climb to the view around it, as a
// click does.
TEST_F(EventSystemTest, ScrollGoesToTheHandlerUnderThePointer) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* view = MakeRect("view", canvas->transform(), {0, 0}, {400, 400});
    Recorder* r = Record(view);
    MakeRect("entry", *view, {0, 0}, {100, 100});
    ASSERT_TRUE(UITestInput::Scroll("entry", {0, -3}));
    EXPECT_EQ(r->scrolled, Vector2(0, -3));
}

// The finger ids 3 and 7 are neither consecutive nor start at zero, which shows that pointers are
// looked up by id and not by index. Each finger keeps its own pressed object, so one press does
// not replace the other.
TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    Canvas* canvas = MakeCanvas("canvas");
    Recorder* left = Record(MakeRect("left", canvas->transform(), {-200, 0}, {100, 100}));
    Recorder* right = Record(MakeRect("right", canvas->transform(), {200, 0}, {100, 100}));
    ScriptedInput::PlaceFinger(3, *UITestInput::ScreenCenterOf("left"));
    ScriptedInput::PlaceFinger(7, *UITestInput::ScreenCenterOf("right"));
    Runtime::Frame(1.0 / 60);
    EventSystem* es = EventSystem::current();
    EXPECT_TRUE(es->IsPointerOverGameObject(3));
    EXPECT_TRUE(es->IsPointerOverGameObject(7));
    // No finger with this id was placed; asking about an unknown pointer answers false.
    EXPECT_FALSE(es->IsPointerOverGameObject(5));
    ASSERT_NE(es->GetPointerData(7), nullptr);
    EXPECT_EQ(es->GetPointerData(7)->pointerPress.get(), &right->gameObject());
    EXPECT_EQ(left->lastPointer, 3);

    // Both fingers leave within one frame, and that single frame must still deliver an up, a click
    // and an exit for the finger that pressed the left object.
    ScriptedInput::LiftFinger(3);
    ScriptedInput::LiftFinger(7);
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "left:click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "right:click"), 1);
    // A lifted finger is over nothing any more.
    EXPECT_FALSE(es->IsPointerOverGameObject(3));
    EXPECT_EQ(std::count(log.begin(), log.end(), "left:exit"), 1);
}

TEST_F(EventSystemTest, AFingerOverEmptyScreenIsNotOverUI) {
    Canvas* canvas = MakeCanvas("canvas");
    // The centre lies 600 below y 640, so the bar covers y 0 to 80 over the full width. That puts
    // (360, 40) on it and (360, 640) well off it.
    MakeRect("bar", canvas->transform(), {0, -600}, {720, 80});
    ScriptedInput::PlaceFinger(0, {360, 640});
    Runtime::Frame(1.0 / 60);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
    ScriptedInput::MoveFinger(0, {360, 40});
    Runtime::Frame(1.0 / 60);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
}

// With the button held, code that asks about finger 0 gets the same answer from the mouse as code
// that asks without an id.
TEST_F(EventSystemTest, TheMouseStandingInForAFingerAnswersForFingerZero) {
    Canvas* canvas = MakeCanvas("canvas");
    MakeRect("bar", canvas->transform(), {0, -600}, {720, 80});
    ScriptedInput::MovePointer({360, 40});
    ScriptedInput::PressMouseButton(0);
    Runtime::Frame(1.0 / 60);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, PressingSelectsAndPressingEmptySpaceClearsTheSelection) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* rect = MakeRect("OK", canvas->transform(), {0, 0}, {200, 100});
    rect->gameObject().AddComponent<Button>();
    EventSystem* es = EventSystem::current();
    UITestInput::Click("OK");
    EXPECT_EQ(es->currentSelectedGameObject(), &rect->gameObject());
    // The button covers x 260 to 460 and y 590 to 690, so this press hits nothing, and pressing
    // nothing drops the selection.
    UITestInput::ClickAt({10, 10});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    es->SetSelectedGameObject(&rect->gameObject());
    EXPECT_EQ(es->currentSelectedGameObject(), &rect->gameObject());
    es->SetSelectedGameObject(nullptr);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickIsGoneAfterTheFrame) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* rect = MakeRect("Close", canvas->transform(), {0, 0}, {200, 100});
    auto* button = rect->gameObject().AddComponent<Button>();
    GameObject* go = &rect->gameObject();
    // Runs in the middle of click handling, so the event system goes on working with an object
    // already marked for destruction. The pointer is captured by value and must not be used after
    // the click.
    button->onClick.AddListener(nullptr, [go] { Destroy(go); });
    // The reference turns false once its object is destroyed, so it can still be tested when the
    // raw pointer no longer points to anything valid.
    Ref<GameObject> ref(go);
    UITestInput::Click("Close");
    EXPECT_FALSE(ref);
    // The next press finds nothing there and nothing breaks.
    UITestInput::ClickAt({360, 640});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TheHelperReportsAnUnknownName) {
    // The capture has to exist before the click, as the helper logs its error while it runs.
    ScopedLogCapture capture(true);
    EXPECT_FALSE(UITestInput::Click("nothing here"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "nothing here"));
}

}  // namespace

namespace {

// Adds a camera away from the origin, so that mixing up world and screen positions shows up in the
// results. The tag makes it the main camera, which the world canvas test depends on since it
// assigns none.
class CameraCanvasTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({3, 1, -10});
        cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = 8;
    }
    Camera* cam = nullptr;
};

TEST_F(CameraCanvasTest, ACameraCanvasSitsInFrontOfItsCameraAndTakesClicks) {
    Canvas* canvas = MakeCanvas("canvas");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 20;
    RectTransform* rt = MakeRect("OK", canvas->transform(), {100, -200}, {200, 100});
    auto* ok = rt->gameObject().AddComponent<Button>();
    int clicks = 0;
    ok->onClick.AddListener(nullptr, [&] { ++clicks; });
    Canvas::ForceUpdateCanvases();

    // The camera stands at z -10 and the plane distance is 20, which puts the canvas at z 10.
    EXPECT_NEAR(canvas->transform().position().z, 10.0f, 1e-4);
    // Canvas units are screen pixels: the button's centre is 100 right and 200 below the screen centre.
    const Vector2 centre = *UITestInput::ScreenCenterOf("OK");
    EXPECT_NEAR(centre.x, 460.0f, 0.05f);
    EXPECT_NEAR(centre.y, 440.0f, 0.05f);
    UITestInput::ClickAt({460, 440});
    // The button reaches 100 to each side of x 460, so its right edge is at 560 and this click at
    // 561 misses. The count must stay at 1.
    UITestInput::ClickAt({460 + 101, 440});  // just outside
    EXPECT_EQ(clicks, 1);
}

// The camera canvas has order 50 and the overlay order 0, yet the overlay is hit first: the render
// mode weighs more than the sorting order. Both rects contain the screen centre, so exactly two
// hits are expected, front to back.
TEST_F(CameraCanvasTest, AnOverlayIsAboveACameraCanvas) {
    Canvas* world = MakeCanvas("cameraCanvas", 50);
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = cam;
    MakeRect("under", world->transform(), {0, 0}, {300, 300});
    Canvas* overlay = MakeCanvas("overlay", 0);
    MakeRect("over", overlay->transform(), {0, 0}, {100, 100});
    std::vector<RaycastResult> hits;
    Canvas::ForceUpdateCanvases();
    EventSystem::current()->RaycastAll({360, 640}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "over");
    EXPECT_EQ(hits[1].gameObject->name(), "under");
}

TEST_F(CameraCanvasTest, AWorldCanvasIsHitThroughTheMainCamera) {
    Canvas* canvas = MakeCanvas("worldCanvas");
    canvas->renderMode = RenderMode::WorldSpace;
    RectTransform& root = canvas->rectTransform();
    // This canvas is measured in world units. Centred on (3, 1), it covers x 1 to 5 and y 0 to 2,
    // so a point at x 3.5 is on the sign and one at x 5.5 is half a unit past its edge.
    root.SetSizeDelta({4, 2});
    root.SetPosition({3, 1, 0});  // straight ahead of the camera
    MakeRect("sign", root, {0, 0}, {4, 2});
    const Vector3 screen = cam->WorldToScreenPoint({3.5f, 1.5f, 0});
    std::vector<RaycastResult> hits;
    Canvas::ForceUpdateCanvases();
    EventSystem::current()->RaycastAll({screen.x, screen.y}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "sign");
    const Vector3 outside = cam->WorldToScreenPoint({5.5f, 1.5f, 0});
    // The vector still holds the earlier hit, so the check below also requires the raycast to drop
    // old results.
    EventSystem::current()->RaycastAll({outside.x, outside.y}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace

namespace {
// A "close" button whose click turns the whole UI off, event system included.
class SwitchesTheUIOff : public Recorder {
public:
    // The object to switch off on a click; with null the component only records.
    GameObject* ui = nullptr;
    void OnPointerClick(PointerEventData& e) override {
        // The click is recorded before the switch-off, which itself causes the exit event. The
        // other way round the log would show the exit first.
        Recorder::OnPointerClick(e);
        if (ui) ui->SetActive(false);
    }
};
}  // namespace

TEST_F(EventSystemTest, AClickThatDisablesTheEventSystemEndsThePointerCleanly) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* rt = MakeRect("close", canvas->transform(), {0, 0}, {200, 100});
    auto* button = rt->gameObject().AddComponent<SwitchesTheUIOff>();
    // Record would add a plain recorder, so this subclass is connected to the log by hand.
    button->log = &log;
    EventSystem* system = EventSystem::current();
    ASSERT_NE(system, nullptr);
    button->ui = &system->gameObject();
    ASSERT_TRUE(UITestInput::Click("close"));
    // The pointer let go of the button when the system went off: it hears its exit once.
    const std::vector<std::string> expected = {"close:enter", "close:down", "close:up", "close:click",
                                               "close:exit"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(EventSystem::current(), nullptr);
    // Frames must also run without a current event system.
    Runtime::RunFrames(2, 0.02);
    // Back on, the next click is a fresh one.
    button->ui->SetActive(true);
    // Without this the next click would switch the event system off again and add another exit to
    // the log.
    button->ui = nullptr;
    log.clear();
    ASSERT_TRUE(UITestInput::Click("close"));
    EXPECT_EQ(log, (std::vector<std::string>{"close:enter", "close:down", "close:up", "close:click"}));
}
