// The stretch handle's arithmetic: margins, hover zones, pointer limits, drag rectangles and snapping.
#include <gtest/gtest.h>

#include "HandleGeometry.h"

namespace {

// Round a control at (22, 32), 40 x 30.
const TBoundsRect kHandle = {20, 30, 45, 35};

TEST(HandleGeometry, MarginsRoundTheControls) {
    EXPECT_EQ(HandleAround({22, 32, 40, 30}), kHandle);
    // A second control above and to the right: one rectangle round both.
    EXPECT_EQ(HandleGrownBy(kHandle, {100, 10, 16, 16}), (TBoundsRect{20, 8, 99, 57}));
    // One lying inside the first changes nothing.
    EXPECT_EQ(HandleGrownBy(kHandle, {30, 40, 5, 5}), kHandle);
}

TEST(HandleGeometry, DragRectangleForEveryHandleAndAMove) {
    const struct {
        TDragMode Mode;
        int Dx, Dy;
        unsigned char Grid;
        TBoundsRect Expected;
    } kCases[] = {
        {dmMove, 10, 5, 1, {28, 33, 45, 35}},
        {dmTopLeft, 10, 5, 1, {28, 33, 37, 32}},
        {dmTopRight, 10, 5, 1, {20, 33, 52, 32}},
        {dmBottomLeft, 10, 5, 1, {28, 30, 37, 37}},
        {dmBottomRight, 10, 5, 1, {20, 30, 52, 37}},
        {dmTopEdge, 10, 5, 1, {20, 33, 45, 32}},
        {dmLeftEdge, 10, 5, 1, {28, 30, 37, 35}},
        {dmBottomEdge, 10, 5, 1, {20, 30, 45, 37}},
        {dmRightEdge, 10, 5, 1, {20, 30, 52, 35}},
        // Releasing where the drag began still takes the margins off.
        {dmMove, 0, 0, 1, {18, 28, 45, 35}},
        // Snapped: the handle's own edge lands on the grid, the control 2 pixels inside it.
        {dmMove, 10, 5, 8, {22, 30, 45, 35}},
        {dmBottomRight, 10, 5, 8, {20, 30, 45, 37}},
        {dmTopLeft, 10, 5, 8, {22, 30, 43, 35}},
        // Left of the parent's origin snaps toward zero.
        {dmMove, -30, -40, 8, {-10, -10, 45, 35}},
        // Never narrower or lower than 5; the left and top stay where the drag put them.
        {dmBottomRight, -50, -60, 1, {20, 30, 5, 5}},
        {dmTopLeft, 50, 60, 1, {68, 88, 5, 5}},
        {dmRightEdge, -43, 0, 1, {20, 30, 5, 35}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + " by (" + std::to_string(c.Dx) + ", " + std::to_string(c.Dy) +
                     ") grid " + std::to_string(c.Grid));
        EXPECT_EQ(CalcDragRect(kHandle, c.Mode, c.Dx, c.Dy, c.Grid, c.Grid), c.Expected);
    }
}

TEST(HandleGeometry, HoverZonesWithTheLaterZoneWinning) {
    const struct {
        int X, Y, W, H;
        TDragMode Expected;
    } kCases[] = {
        {0, 0, 45, 35, dmTopLeft},      {4, 4, 45, 35, dmTopLeft},      {-4, -4, 45, 35, dmTopLeft},
        {5, 0, 45, 35, dmMove},         {45, 35, 45, 35, dmBottomRight}, {45, 0, 45, 35, dmTopRight},
        {0, 35, 45, 35, dmBottomLeft},  {22, 17, 45, 35, dmMove},
        // An odd width centres the edge zone between pixels 22 and 23: 20 to 25.
        {20, 0, 45, 35, dmTopEdge},     {25, 2, 45, 35, dmTopEdge},     {19, 0, 45, 35, dmMove},
        {26, 0, 45, 35, dmMove},        {22, 35, 45, 35, dmBottomEdge}, {0, 15, 45, 35, dmLeftEdge},
        {0, 14, 45, 35, dmMove},        {45, 17, 45, 35, dmRightEdge},
        // A tiny handle: every zone hits, the right edge is tested last.
        {3, 3, 6, 6, dmRightEdge},      {3, 0, 6, 6, dmTopEdge},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(HoverZone(c.X, c.Y, c.W, c.H), c.Expected) << "(" << c.X << ", " << c.Y << ") in " << c.W << " x " << c.H;
}

TEST(HandleGeometry, PointerStaysWithinTheParent) {
    const struct {
        TPointXY Pointer, Expected;
    } kCases[] = {
        {{-25, -40}, {-20, -30}}, {{90, 60}, {80, 50}}, {{10, 10}, {10, 10}}, {{80, 50}, {80, 50}},
    };
    for (const auto& c : kCases) EXPECT_EQ(ClampPointer(c.Pointer, kHandle, 100, 80), c.Expected);
}

TEST(HandleGeometry, SnapTruncatesTowardZero) {
    EXPECT_EQ(SnapTo(17, 8), 16);
    EXPECT_EQ(SnapTo(-10, 8), -8);
    EXPECT_EQ(SnapTo(17, 1), 17);
    EXPECT_EQ(SnapTo(100, 32), 96);
}

// A grid step outside 1 to 32 would divide by zero (0) or snap to nonsense.
TEST(HandleGeometry, GridOutsideItsRangeNeverDividesByZero) {
    EXPECT_EQ(GridValue(0), 1);
    EXPECT_EQ(GridValue(-5), 1);
    EXPECT_EQ(GridValue(33), 32);
    EXPECT_EQ(GridValue(256), 32);
    EXPECT_EQ(SnapTo(17, 0), 17);
    EXPECT_EQ(CalcDragRect(kHandle, dmMove, 10, 5, 0, 0), CalcDragRect(kHandle, dmMove, 10, 5, 1, 1));
}

}  // namespace
