#pragma once
// The numbers of the Windows windows' controls and commands. Each window's class name is its form's
// name ("TForm1" ... "TForm4"), so other programs and the tests under Wine find the windows and
// read each control by its number.

namespace win32ids {

// TForm1, the main window.
inline constexpr int ListBox1 = 101;      // the files to rename
inline constexpr int RichEdit1 = 102;     // the new titles
inline constexpr int SpeedButton1 = 103;  // "Click here when ready"
inline constexpr int StatusBar1 = 104;    // part 0: the file location; part 1: the counts
inline constexpr int Panel5 = 105;        // the file panel's header caption
inline constexpr int Panel6 = 106;        // the title panel's header caption
inline constexpr int Label3 = 107;        // the file panel's badge, "1"
inline constexpr int Label4 = 108;        // the title panel's badge, "2"

// The main menu.
// TForm2 (About), TForm3 (Help) and TForm4 (Clear Options): their own controls.
inline constexpr int AboutLabel1 = 501;   // the version line
inline constexpr int AboutImage2 = 502;   // the banner that opens the maker's web page
inline constexpr int AboutButton1 = 503;  // OK
inline constexpr int HelpButton1 = 601;   // OK
inline constexpr int HelpPanel1 = 602;    // the white panel holding the texts
inline constexpr int HelpLabel0 = 610;    // Label<n> on the panel is HelpLabel0 + n
inline constexpr int RadioButton1 = 701;
inline constexpr int RadioButton2 = 702;
inline constexpr int RadioButton3 = 703;
inline constexpr int ClearButton1 = 704;  // OK
inline constexpr int ClearButton2 = 705;  // Cancel

// The Keep One Column dialog ("KeepColumnDialog").
inline constexpr int ColumnsLabel = 801;
inline constexpr int ColumnList = 802;  // each column with its first cells
inline constexpr int HeaderLinesLabel = 803;
inline constexpr int HeaderLineList = 804;
inline constexpr int LeaveOutBox = 805;
inline constexpr int KeepButton = 806;
inline constexpr int KeepCancelButton = 807;

// The Number Titles dialog ("NumberTitlesDialog"); each field's arrows are its number + 50.
inline constexpr int ScopeLabel = 901;
inline constexpr int StyleLabel = 902;
inline constexpr int StyleBox = 903;
inline constexpr int StartLabel = 904;
inline constexpr int StartBox = 905;
inline constexpr int DigitsLabel = 906;
inline constexpr int DigitsBox = 907;
inline constexpr int SeasonLabel = 908;
inline constexpr int SeasonBox = 909;
inline constexpr int PreviewLabel = 910;
inline constexpr int PreviewText = 911;
inline constexpr int NumberButton = 912;
inline constexpr int NumberCancelButton = 913;
inline constexpr int kArrowsOfBox = 50;

}  // namespace win32ids
