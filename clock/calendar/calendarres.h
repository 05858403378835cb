// Resource and command ids of the month calendar, shared by its resource script and its code.
#pragma once

#define IDB_DATE_PICTURE 1001
#define IDI_CALENDAR 1001
#define IDR_CALENDAR_MENU 2000

#define IDM_TODAY 2001
#define IDM_PREV_MONTH 2002
#define IDM_NEXT_MONTH 2003
#define IDM_PREV_YEAR 2004
#define IDM_NEXT_YEAR 2005
#define IDM_STAY_ON_TOP 2006
#define IDM_SAVE_POSITION 2007
#define IDM_WEEK_NUMBERS 2008
