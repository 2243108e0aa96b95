/*
 * Checks a button's click listeners, its interactable and pressed states and the tint that shows
 * them, by sending pointer input through a real canvas and event system. Pointer calls only queue
 * input; ProcessInput or TapObject carries it through the raycast to the button, which then calls
 * its listeners. The tests compare the click count with the tint of the image, so a state that
 * changes one without the other is caught.
 */
#include "engine/ui/Button.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class ButtonTest : public UiFixture {
protected:
    ButtonTest() : canvas(MakeCanvas("Canvas")), image(MakeImage("Button", canvas.GetTransform())) {
        button = image.Owner().AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(image);
        // The target graphic is a plain field set after the component was added, so the tint is
        // applied by hand here; the tests rely on starting from normalColor.
        button->RefreshTransition();
    }

    // Counts clicks; bound by member function, so that removal finds the same listener.
    struct Counter {
        int clicks = 0;
        void Click() { ++clicks; }
    };

    // Declaration order matters: members are initialised in this order, and the image needs the
    // canvas's transform as its parent.
    Canvas& canvas;
    Image& image;
    Ref<Button> button;
    EventSystem& events = MakeEventSystem();
};

TEST_F(ButtonTest, ListenersHaveIdentityAndRunInOrder) {
    Counter first, second;
    auto firstClick = Delegate<void()>::Bind<&Counter::Click>(first);
    button->onClick += firstClick;
    button->onClick += Delegate<void()>::Bind<&Counter::Click>(second);
    button->onClick += firstClick;  // twice: runs twice
    events.TapObject("Button");
    EXPECT_EQ(first.clicks, 2);
    EXPECT_EQ(second.clicks, 1);

    // Built anew rather than reusing firstClick, to show that equality goes by object and method.
    // One of the two registrations stays, so the next tap takes the count from 2 to 3, not 4.
    button->onClick -= Delegate<void()>::Bind<&Counter::Click>(first);  // an equal delegate removes one
    events.TapObject("Button");
    EXPECT_EQ(first.clicks, 3);
    button->onClick.Clear();
    events.TapObject("Button");
    EXPECT_EQ(first.clicks, 3);
}

TEST_F(ButtonTest, OnlyAnInteractableButtonClicksAndItsTintShowsTheState) {
    Counter counter;
    button->onClick += Delegate<void()>::Bind<&Counter::Click>(counter);
    EXPECT_EQ(image.Tint(), button->colors.normalColor);

    events.PointerDown({667, 375});
    events.ProcessInput();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image.Tint(), button->colors.pressedColor);
    events.PointerUp({667, 375});
    events.ProcessInput();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(image.Tint(), button->colors.normalColor);

    button->Interactable(false);
    EXPECT_EQ(image.Tint(), button->colors.disabledColor);
    events.TapObject("Button");
    // Press skips the raycast, so the button itself must refuse the click, not just the event
    // system.
    button->Press();
    EXPECT_EQ(counter.clicks, 1);

    // A canvas group above switches interaction off for all below it, and back.
    button->Interactable(true);
    Ref<CanvasGroup> group = canvas.Owner().AddComponent<CanvasGroup>();
    group->Interactable(false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(image.Tint(), button->colors.disabledColor);
    events.TapObject("Button");
    EXPECT_EQ(counter.clicks, 1);
    Ref<CanvasGroup> own = image.Owner().AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;  // a group that ignores its parents lets the button work again
    EXPECT_TRUE(button->IsInteractable());
    // Put back before the parent is switched on, so that the checks below depend on the parent
    // group again.
    own->ignoreParentGroups = false;
    group->Interactable(true);
    EXPECT_EQ(image.Tint(), button->colors.normalColor);
    events.TapObject("Button");
    EXPECT_EQ(counter.clicks, 2);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoClickAndLosesItsTint) {
    Counter counter;
    button->onClick += Delegate<void()>::Bind<&Counter::Click>(counter);
    events.PointerDown({667, 375});
    events.ProcessInput();
    // Switched off between down and up: the press under way has to be dropped, or the release
    // would still count as a click.
    button->Enabled(false);
    EXPECT_EQ(image.Tint(), Color::white);
    events.PointerUp({667, 375});
    events.ProcessInput();
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
}  // namespace engine::testing
