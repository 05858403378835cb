// The program's forms for tests and PagerTest, the fixture that starts each test on a known grid.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "desktops/DeskGeometry.h"
#include "FixtureClient.h"
#include "tray/Olv.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"

// Creates the program's five forms once per test program, in start-up order.
void CreatePagerForms();

// Each test starts on desktop (0, 0) of a Cols x Rows grid of 40 x 30 cells
// with empty window lists, compatibility mode off and no hidden windows.
class PagerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void SetGrid(int Cols, int Rows);
    // Go to desktop; answers CanSelect.
    bool GoTo(int Col, int Row);
    // For fixtures that run the input loop's ticks themselves, or show boxes
    // whose message loop must not tick: the live loop stops and the options'
    // grid fields match the 3 x 3 grid.
    void TickByHandOn3x3();
    static void AddEntry(TCheckListBox* List, const std::string& Text, bool Checked);

    const int W = ScreenWidth();
    const int H = ScreenHeight();
};

// Waits until no mover is alive.
bool MoversDone(DWORD TimeoutMs);
int LiveMovers();
