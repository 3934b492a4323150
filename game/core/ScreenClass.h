// Sorts the device screen into phone / small tablet / tablet and derives the fictitious
// 800 x 480 screen, stretched to the real aspect ratio, that immediate-mode layouts are
// written for. Computed once per run; start-up and the state dump share the computation.
#pragma once

// The classification of one screen, with the names of the Config fields it fills.
struct ScreenClass {
    bool Tablette = false;
    bool MiniTablette = false;
    bool Mini = false;
    float screenDPI = 1.0f;
    float FictifWidth = 800.0f;
    float FictifHeight = 480.0f;
    float WidthRatio = 1.0f;       // real pixels per fictitious unit, horizontally
    float HeightRatio = 1.0f;      // and vertically; both equal by construction
    float HeightRealRatio = 1.0f;  // short side / 480
};

// Width and height may come in either orientation: the long side is always taken as the
// width. The Windows editor reports no useful density, so it counts as 149 dpi.
ScreenClass ClassifyScreen(int widthPx, int heightPx, float dpi, bool editorOnWindows = false);

// Writes the result into Config.
void ApplyScreenClass(const ScreenClass& screen);
