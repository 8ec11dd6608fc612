// Resource identifiers, each kind in its own range. The voice clips are
// "WAVE" resources numbered by their clip number and are not listed here.
#pragma once

// Icons: 100-199. The lowest is the program's icon in Explorer.
#define IDI_TRAY 100       /* 32 x 32: an open mouth showing its teeth */
#define IDI_BALLOON 101    /* 16 to 128: a coloured swirl with an eye */
#define IDI_TRAY_QUIET 102 /* 32 x 32: the tray's mouth, closed */

// Bitmaps: 200-299.
#define IDB_SPLASH 200     /* 243 x 250: red square panel with a shadow */
#define IDB_LOGO 201       /* 52 x 39 */
#define IDB_SAVE 202       /* 48 x 48: a sheet with a red tick */
#define IDB_MENU_SAY 210   /* 16 x 16: loudspeaker */
#define IDB_MENU_MUTE 211  /* 16 x 16: loudspeaker crossed out in red */
#define IDB_MENU_SETUP 212 /* 16 x 16: clipboard with a tick */
#define IDB_MENU_ABOUT 213 /* 16 x 16: identity card */
#define IDB_MENU_EXIT 214  /* 16 x 16: red power button */

// Chimes: WAVE resources like the voice clips, 1100-1199, above every clip number.
#define IDW_ZIL_DINGDONG 1100  /* 2.0 s: a doorbell's falling third */
#define IDW_ZIL_KUCUK_CAN 1101 /* 1.6 s: a small hand bell */
#define IDW_ZIL_GONG 1102      /* 3.0 s: a low gong */
#define IDW_ZIL_UC_NOTA 1103   /* 2.1 s: three rising notes */
#define IDW_ZIL_VURUS 1150     /* 1.5 s: the hour strike, once per hour */
