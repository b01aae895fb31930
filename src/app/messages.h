// The texts of the message boxes the shell shows, word for word.
#pragma once

constexpr const char* kAppTitle = "Brivale";

// Shown when the desktop's resolution is too low; it asks for 800x600, the size of the stage.
constexpr const char* kResolutionMessage =
    "The desktop's graphic mode is set for a lower graphical resolution than Brivale requires. "
    "You have to change to the 800x600 resolution. This is easily accomplished by:\n\n"
    "1. Right-click on the desktop and choose 'Properties'\n"
    "2. Choose Settings and change resolution to 800x600\n\n"
    "Of course, we assume that your screen and computer manages this resolution.";

// Shown when the desktop has too few colours; it recommends 16-bit or 32-bit colour.
constexpr const char* kColourMessage =
    "The desktop's graphic mode is set to show a less number of colors than Brivale requires. "
    "We recommend you to increase the number of colors to 65,536 by choosing the graphic mode "
    "'High Color/16 bits' or even better 'True Color/32 bits'.\n\n"
    "This is easily accomplished by:\n\n"
    "1. Right-click on the desktop and choose 'Properties'\n"
    "2. Choose Settings and change number of colors to 65536 (High Color/16 bits)\n\n"
    "Of course, we assume that your screen and computer manages this number of colors.";

// The title and text shown when a change of display mode fails.
constexpr const char* kResolutionErrorTitle = "Error";
constexpr const char* kResolutionErrorMessage = "Error changing resolution!";
