/*
 * Tests for the display list: the order and timing of stage events, moving children between
 * parents and the errors that brings, transforms, bounds and coordinates, pointer targets, and how
 * the stage is scaled into a window. Most tests build a small tree under a Stage, change one
 * property at a time and check the result against values worked out by hand. The box helper gives
 * each sprite a filled rectangle, so the sprite has bounds and can be hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/DisplayListWalker.h"

using namespace platform;

namespace {

// The red fill from (0, 0) to (w, h) gives the sprite a w × h extent and a hit area; without a
// fill it would have neither.
std::shared_ptr<Sprite> box(double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics()->beginFill(0xFF0000);
    s->graphics()->drawRect(0, 0, w, h);
    s->graphics()->endFill();
    return s;
}

} // namespace

TEST(DisplayList, AddedToStageArrivesInsideAddChildForTheChildAndItsDescendants) {
    auto stage = std::make_shared<Stage>(640, 480);
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto grandchild = std::make_shared<Shape>();
    child->addChild(grandchild);
    std::vector<std::string> log;
    auto note = [&](const std::string& who, DisplayObject* o) {
        // Each listener checks that stage() is already set when it is called and that the event's
        // target is the object itself, so a descendant is told directly and does not get the event
        // through bubbling.
        o->addEventListener(Event::ADDED_TO_STAGE, EventListener([&log, who, o](Event& e) {
                                log.push_back(who);
                                EXPECT_NE(o->stage(), nullptr); // already on the stage when told
                                EXPECT_EQ(e.target(), o);
                            }));
    };
    note("parent", parent.get());
    note("child", child.get());
    note("grandchild", grandchild.get());
    child->addEventListener(Event::ADDED, EventListener([&](Event&) { log.push_back("added"); }));

    parent->addChild(child); // parent not on the stage: "added" only
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
    log.clear();
    // The whole subtree joins at once, parent first and then descending, which gives the order in
    // the expected log.
    stage->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child", "grandchild"}));
    EXPECT_EQ(grandchild->stage(), stage.get());

    log.clear();
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(parent.get()), static_cast<DisplayObject*>(child.get())}) {
        // The grandchild has no listener here, so only two entries are expected.
        o->addEventListener(Event::REMOVED_FROM_STAGE, EventListener([&log, o](Event&) {
                                log.push_back("removed");
                                EXPECT_NE(o->stage(), nullptr); // told before it leaves
                            }));
    }
    stage->removeChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "removed"}));
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(DisplayList, ListenerAddedInAConstructorStyleSetUpRunsOnceAndCanRemoveItself) {
    // The pattern of an entry class: listen for addedToStage, then stop listening in the handler.
    auto stage = std::make_shared<Stage>(640, 480);
    auto main = std::make_shared<Sprite>();
    int inits = 0;
    auto* raw = main.get();
    // Removal below uses a listener built from the same object and name with no function, so the
    // test depends on listeners being matched by object and name.
    main->addEventListener(Event::ADDED_TO_STAGE, EventListener(raw, "init", [raw, &inits](Event&) {
                               ++inits;
                               raw->removeEventListener(Event::ADDED_TO_STAGE,
                                                        EventListener(raw, "init", nullptr));
                               // Children added during the handler are on the stage at once.
                               auto game = std::make_shared<Sprite>();
                               raw->addChild(game);
                               EXPECT_NE(game->stage(), nullptr);
                           }));
    stage->addChild(main);
    stage->removeChild(main);
    // Adding it a second time calls nothing, because the handler removed itself the first time; so
    // inits stays 1.
    stage->addChild(main);
    EXPECT_EQ(inits, 1);
}

TEST(DisplayList, ChildOrderMovesAndErrors) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    auto p = std::make_shared<Sprite>(), q = std::make_shared<Sprite>();
    p->addChild(a);
    p->addChild(b);
    // The children are now c, a, b, so b's index is 2.
    p->addChildAt(c, 0);
    EXPECT_EQ(p->getChildAt(0), c);
    EXPECT_EQ(p->getChildIndex(b.get()), 2);
    // Re-adding gives a, b, c; setChildIndex gives c, a, b; and swapping gives c, b, a.
    p->addChild(c); // re-adding moves it to the top
    EXPECT_EQ(p->getChildAt(2), c);
    p->setChildIndex(c, 0);
    EXPECT_EQ(p->getChildAt(0), c);
    p->swapChildren(a, b);
    EXPECT_EQ(p->getChildAt(1), b);

    // a leaves p, so p keeps c and b.
    q->addChild(a); // moves between parents
    EXPECT_EQ(a->parent(), q.get());
    EXPECT_EQ(p->numChildren(), 2);
    EXPECT_TRUE(q->contains(a.get()));
    EXPECT_TRUE(q->contains(q.get()));
    EXPECT_FALSE(p->contains(a.get()));

    EXPECT_THROW(p->addChild(p), PlatformError);
    q->addChild(p);
    // q now holds p, so q is an ancestor of p.
    EXPECT_THROW(p->addChild(q), PlatformError); // an ancestor
    EXPECT_THROW(p->addChildAt(std::make_shared<Sprite>(), 5), PlatformError);
    EXPECT_THROW(p->removeChild(a), PlatformError);
    EXPECT_THROW(p->getChildAt(-1), PlatformError);
    // p has two children here (c and b), so index 2 is out of range.
    EXPECT_THROW(p->removeChildAt(2), PlatformError);
    EXPECT_THROW(p->addChild(nullptr), PlatformError);

    // A removed child loses its parent; a child outliving its parent does too.
    p->removeChild(b);
    EXPECT_EQ(b->parent(), nullptr);
    auto keep = p->getChildAt(0);
    // q holds the last other reference to p, so resetting both destroys p, and its child c must
    // then report no parent.
    p.reset();
    q.reset();
    EXPECT_EQ(keep->parent(), nullptr);
}

TEST(DisplayList, TransformsBoundsAndCoordinates) {
    auto stage = std::make_shared<Stage>(640, 480);
    auto outer = std::make_shared<Sprite>();
    auto inner = box(10, 20);
    outer->addChild(inner);
    stage->addChild(outer);
    outer->x = 100;
    outer->y = 50;
    outer->scaleX = 2;
    inner->rotation = 90; // clockwise: local +x points down the screen
    inner->x = 5;

    // Traced: the rotation turns (10, 0) into (0, 10), inner's x gives (5, 10), outer's scaleX 2
    // gives (10, 10), and outer's position gives (110, 60).
    const Point p = inner->localToGlobal({10, 0});
    EXPECT_NEAR(p.x, 110, 1e-9);
    EXPECT_NEAR(p.y, 60, 1e-9);
    const Point back = inner->globalToLocal(p);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    EXPECT_NEAR(inner->get_width(), 20, 1e-9); // rotated: its height is now across
    EXPECT_NEAR(inner->get_height(), 10, 1e-9);
    const Rectangle b = inner->getBounds(stage.get());
    // The 10 × 20 box turned 90° spans x −20…0; with x = 5 that is −15…5, doubled 70…110 after the
    // offset, and y runs 50…60.
    EXPECT_NEAR(b.x, 70, 1e-9);
    EXPECT_NEAR(b.y, 50, 1e-9);
    EXPECT_NEAR(b.width, 40, 1e-9);
    EXPECT_NEAR(b.height, 10, 1e-9);

    auto plain = box(10, 20);
    plain->set_width(30);
    EXPECT_DOUBLE_EQ(plain->scaleX, 3);
    EXPECT_DOUBLE_EQ(plain->get_width(), 30);

    // A scroll rectangle is the object's extent.
    plain->scrollRect = Rectangle(5, 5, 4, 4);
    // The 4-wide scroll rectangle times scaleX 3 gives 12.
    EXPECT_DOUBLE_EQ(plain->get_width(), 12);

    Matrix m = inner->transform.get_matrix();
    auto copy = std::make_shared<Sprite>();
    copy->transform.set_matrix(m);
    // The matrix is split back into rotation and position, not only copied.
    EXPECT_NEAR(copy->rotation, 90, 1e-9);
    EXPECT_NEAR(copy->x, 5, 1e-9);
}

TEST(DisplayList, PointerTargetRespectsOrderVisibilityClippingAndMouseFlags) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto below = box(100, 100);
    auto above = box(50, 50);
    stage->addChild(below);
    stage->addChild(above);
    auto target = [&](double x, double y) { return DisplayListWalker::pointerTarget(*stage, Point(x, y)); };
    EXPECT_EQ(target(10, 10), above.get());
    // (70, 70) is outside above's 50 × 50, so the hit falls to below.
    EXPECT_EQ(target(70, 70), below.get());
    EXPECT_EQ(target(150, 150), stage.get()); // nothing there: the stage

    above->visible = false;
    EXPECT_EQ(target(10, 10), below.get());
    above->visible = true;

    // A non-interactive child (shape, bitmap) makes its container the target.
    auto holder = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->graphics()->beginFill(0);
    shape->graphics()->drawRect(0, 0, 30, 30);
    holder->addChild(shape);
    holder->x = 160;
    holder->y = 160;
    stage->addChild(holder);
    // The point lands on the shape at 10…40 inside the holder, which is reported because a Shape
    // cannot be a target.
    EXPECT_EQ(target(170, 170), holder.get());

    // mouseChildren false: the container takes its children's hits.
    below->addChild(box(10, 10));
    below->mouseChildren = false;
    EXPECT_EQ(target(70, 70), below.get());
    EXPECT_EQ(target(5, 95), below.get());

    // A scroll rectangle cuts hits off.
    above->scrollRect = Rectangle(0, 0, 20, 20);
    EXPECT_EQ(target(10, 10), above.get());
    // (30, 30) lies in above's fill but outside its 20 × 20 scroll rectangle.
    EXPECT_EQ(target(30, 30), below.get());

    // mouseEnabled false: the object is not a target itself.
    above->mouseEnabled = false;
    // The result is the stage, not below, so above still takes the hit and hands it to its
    // container.
    EXPECT_EQ(target(10, 10), stage.get());
}

TEST(DisplayList, StageScaleModesPlaceTheContent) {
    Stage stage(1024, 768);
    stage.windowResized(1280, 720);
    EXPECT_EQ(stage.stageWidth(), 1280); // NO_SCALE: the stage is the window
    EXPECT_TRUE(stage.stageToWindow().equals(Matrix()));
    stage.set_scaleMode(StageScaleMode::SHOW_ALL);
    stage.set_align(StageAlign::CENTER);
    EXPECT_EQ(stage.stageWidth(), 1024);
    const Matrix m = stage.stageToWindow();
    EXPECT_DOUBLE_EQ(m.a, 0.9375);
    // SHOW_ALL scales by the smaller ratio, min(1280/1024, 720/768) = 0.9375; the 960-wide content
    // is centred with (1280 − 960) / 2 = 160 on each side.
    EXPECT_DOUBLE_EQ(m.tx, 160);
    EXPECT_DOUBLE_EQ(m.ty, 0);
    const Point p = stage.windowToStage(160, 0);
    EXPECT_NEAR(p.x, 0, 1e-9);
    stage.set_scaleMode(StageScaleMode::EXACT_FIT);
    // EXACT_FIT scales each axis on its own, so the vertical scale is 720/768 whatever the
    // horizontal scale is.
    EXPECT_DOUBLE_EQ(stage.stageToWindow().d, 720.0 / 768.0);
    stage.set_frameRate(0);
    // A rate of zero is raised to a floor of 0.01.
    EXPECT_DOUBLE_EQ(stage.get_frameRate(), 0.01);
}
