#pragma once
// The Help window's texts on its white panel, where each stands and how it fits its box.

#include <array>

namespace morvane {

inline constexpr char kHelpCaption[] = "Morvane - Help";

enum class HelpFit {
    Wrap,     // fixed size, the text wraps within it
    OneLine,  // fixed size, the text stays on one line
    Content,  // sized to its text
};

struct HelpText {
    int label;  // the number of its label: Label<n>
    int left;   // in the panel, in the design's pixels
    int top;
    int width;  // 0 for HelpFit::Content
    int height;
    HelpFit fit;
    const char* text;
};

// In reading order: numbers and stars beside the paragraphs they mark.
inline constexpr std::array<HelpText, 14> kHelpTexts = {{
    {5, 12, 8, 0, 0, HelpFit::Content, "1."},
    {1, 30, 8, 459, 41, HelpFit::Wrap,
     "Drag and drop the files you wish to rename into the left panel. "},
    {6, 12, 36, 0, 0, HelpFit::Content, "2."},
    {2, 30, 36, 459, 49, HelpFit::Wrap,
     "Enter the new title names in the right panel by typing the text, by pasting a text list, "
     "or by dragging and dropping a text file into it."},
    {3, 30, 72, 459, 49, HelpFit::Wrap,
     "Make sure that the file names on the left panel correspond with the intended renamed title "
     "names on the right panel."},
    {8, 12, 112, 0, 0, HelpFit::Content, "3."},
    {4, 30, 112, 459, 16, HelpFit::OneLine,
     "When ready click on the Rename button to rename the files."},
    {9, 12, 140, 0, 0, HelpFit::Content, "Hints:"},
    {12, 58, 140, 0, 0, HelpFit::Content, "*"},
    {10, 70, 140, 419, 41, HelpFit::Wrap,
     "File names dropped onto the left panel can be sorted by using the right mouse button and "
     "selecting Sort List from the drop down menu."},
    {13, 58, 178, 0, 0, HelpFit::Content, "*"},
    {14, 70, 178, 419, 36, HelpFit::Wrap,
     "Ues the right mouse button to Copy, Remove, Undo, Cut, Paste, Select All, and to Clear "
     "Panels."},
    {15, 58, 216, 0, 0, HelpFit::Content, "*"},
    {11, 70, 216, 419, 41, HelpFit::Wrap,
     "When entering the text names (right panel), do not enter any extentions. These are "
     "inserted by the program."},
}};

}  // namespace morvane
