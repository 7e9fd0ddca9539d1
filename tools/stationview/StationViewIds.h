// Resource and control ids of the view of the workstations.
#pragma once

#define IDS_STATIONVIEW_NAME 128
#define IDD_STATIONVIEW 100
#define IDC_FILE_STATE 1001
#define IDC_PROBLEMS 1002
#define IDC_STATIONS 1003
#define IDC_EVENTS_TITLE 1004
#define IDC_EVENTS 1005
#define IDC_REFRESH 1006
#define IDC_COPY 1007
