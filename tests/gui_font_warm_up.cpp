// The main window's fonts, loaded on a thread while start-up builds the
// window: the window measures and draws its text with the font map that
// thread filled, and text measures and draws with it exactly as with a
// font map made afresh.
#include "harness/gui_harness.h"

#include "app/editor_app.h"
#include "app/main_frame.h"

#include <wx/bitmap.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <pango/pangocairo.h>

#include <vector>

using namespace testing_support;

namespace {

// What a text measures in a window, and the pixels it draws on a bitmap.
struct TextFigures {
    wxSize inWindow;
    wxSize onBitmap;
    std::vector<unsigned char> pixels;
};

TextFigures FiguresOf(wxWindow* window, const wxString& text, const wxFont& font)
{
    TextFigures figures;
    window->GetTextExtent(text, &figures.inWindow.x, &figures.inWindow.y, nullptr, nullptr, &font);
    const wxSize size(600, 40);
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, 2, 2);
        figures.onBitmap = dc.GetTextExtent(text);
    }
    const wxImage image = bitmap.ConvertToImage();
    figures.pixels.assign(image.GetData(), image.GetData() + size.x * size.y * 3);
    return figures;
}

} // namespace

TEST_F(GuiTest, MainWindowTextMeasuresAndDrawsWithTheFontsLoadedAtStartAsWithFreshOnes)
{
    // A start without the language dialog and the welcome box.
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/App path", BinDir());
    config->Write("/First start", false);
    config->Write("locid", "en");
    PangoFontMap* before = pango_cairo_font_map_get_default();
    g_object_ref(before);

    EditorApp::RunStartUp(config, BinDir());
    ASSERT_TRUE(g_mainFrame);
    PumpEvents(20);
    // The main thread measures with the font map the start-up thread filled.
    PangoFontMap* loaded = pango_cairo_font_map_get_default();
    EXPECT_NE(loaded, before);
    g_object_ref(loaded);
    g_object_unref(before);

    const wxFont interfaceFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxFont fonts[] = {interfaceFont, interfaceFont.Bold(),
                            wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT),
                            wxFont(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN))};
    const wxString texts[] = {
        "Welcome to Nestwick 0.4.0", "None opened", "9999", "Hg",
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
        wxString::FromUTF8("Fran\xC3\xA7" "ais Gr\xC3\xB6\xC3\x9F" "e \xC2\xA9")};
    std::vector<TextFigures> withLoaded;
    for (const wxFont& font : fonts)
        for (const wxString& text : texts)
            withLoaded.push_back(FiguresOf(g_mainFrame, text, font));

    // The same with a font map made afresh, in a window made afterwards.
    PangoFontMap* fresh = pango_cairo_font_map_new();
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fresh));
    g_object_unref(fresh);
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, "fresh");
    size_t index = 0;
    for (const wxFont& font : fonts)
        for (const wxString& text : texts) {
            SCOPED_TRACE(font.GetNativeFontInfoUserDesc() + ": " + text);
            const TextFigures withFresh = FiguresOf(other, text, font);
            EXPECT_EQ(withLoaded[index].inWindow, withFresh.inWindow);
            EXPECT_EQ(withLoaded[index].onBitmap, withFresh.onBitmap);
            EXPECT_TRUE(withLoaded[index].pixels == withFresh.pixels);
            ++index;
        }
    other->Destroy();
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(loaded));
    g_object_unref(loaded);
}
