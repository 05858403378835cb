/*
 * Checks that a plain popup window can be moved to a negative screen position and read back there,
 * and that ClasslibSmoke returns 1.
 */
#include <windows.h>
#include <gtest/gtest.h>
int ClasslibSmoke();
TEST(Smoke, WindowRoundTrip) {
  HWND w = CreateWindowExA(0, "STATIC", "x", WS_POPUP | WS_VISIBLE, 10, 20, 100, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, nullptr, -3000, 20, 0, 0, 0x15);
  RECT r; GetWindowRect(w, &r);
  EXPECT_EQ(r.left, -3000);
  DestroyWindow(w);
  EXPECT_EQ(ClasslibSmoke(), 1);
}
