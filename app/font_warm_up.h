// The main window's fonts, loaded on a thread while the window is built.
//
// The first text measured with a font waits for Pango to load it: fontconfig
// reads its configuration and caches, the font's file and tables are opened,
// its glyphs measured; some milliseconds at start-up. Pango's font maps serve
// one thread each, so the thread fills a font map of its own with the fonts
// the main window measures its text with (as widgets, drawing surfaces and
// the screen render it), and the main thread takes that map as its default
// before the window measures its first text. The map is of the same kind
// and set up as the one Pango would make on the main thread: only its
// caches are filled.
#pragma once

class wxFont;

// Starts the thread; at most once in a process, and only once the display
// is open. It loads the interface font GTK is told about by the display
// while the toolkit loads its theme.
void StartFontWarmUp();
// Tells the thread the interface font and how widgets render text, which
// the toolkit knows once its first top-level window exists.
void ContinueFontWarmUp(const wxFont& interfaceFont);
// Waits for the thread and makes its font map the main thread's default.
// Does nothing unless the thread was started and not yet finished.
void FinishFontWarmUp();
