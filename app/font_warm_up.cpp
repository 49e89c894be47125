#include "app/font_warm_up.h"

#include <wx/font.h>
#include <wx/settings.h>

#ifdef __WXGTK3__
#include <wx/fontutil.h>

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <future>
#include <string>
#include <system_error>
#include <thread>

namespace {

// How the main window renders text, known once the toolkit has loaded its
// settings: the interface font, and the rendering options of widgets and
// of the screen's drawing surfaces.
struct WindowText {
    std::string font;
    cairo_font_options_t* widgetOptions = nullptr;
    double resolution = -1;
    cairo_font_options_t* screenOptions = nullptr;
};

struct WarmUp {
    // The interface font the display's settings name, loaded before the
    // toolkit tells which it is.
    std::string expectedFont;
    std::promise<WindowText> windowText;
    bool windowTextGiven = false;
    std::thread thread;
    // The filled map, once the thread has ended.
    PangoFontMap* fontMap = nullptr;
};

WarmUp* g_warmUp = nullptr;

// Every printable ASCII character, so that their glyphs are measured too.
const char* const SAMPLE_TEXT = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

void MeasureSample(PangoContext* context, const std::string& font)
{
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, SAMPLE_TEXT, -1);
    PangoFontDescription* description = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, description);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(description);
    g_object_unref(layout);
}

// As text is measured for an image (the template view measures so).
void MeasureForImage(PangoFontMap* fontMap, const std::string& font)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cairo = cairo_create(surface);
    PangoContext* context = pango_font_map_create_context(fontMap);
    pango_cairo_update_context(cairo, context);
    MeasureSample(context, font);
    g_object_unref(context);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

void MeasureWithOptions(PangoFontMap* fontMap, const std::string& font,
                        const cairo_font_options_t* options, double resolution)
{
    PangoContext* context = pango_font_map_create_context(fontMap);
    if (options)
        pango_cairo_context_set_font_options(context, options);
    pango_cairo_context_set_resolution(context, resolution);
    MeasureSample(context, font);
    g_object_unref(context);
}

void LoadFonts(WarmUp* warmUp, std::future<WindowText> windowTextLater)
{
    // Making the first font map has fontconfig read its configuration.
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    MeasureForImage(fontMap, warmUp->expectedFont);
    WindowText text = windowTextLater.get();
    if (text.font != warmUp->expectedFont)
        MeasureForImage(fontMap, text.font);
    // As a widget measures text, and as text is measured for the screen
    // (the tree measures its line height so).
    MeasureWithOptions(fontMap, text.font, text.widgetOptions, text.resolution);
    MeasureWithOptions(fontMap, text.font, text.screenOptions, -1);
    if (text.widgetOptions)
        cairo_font_options_destroy(text.widgetOptions);
    cairo_font_options_destroy(text.screenOptions);
    warmUp->fontMap = fontMap;
}

// The interface font as the display's settings give it to GTK, else GTK's
// own default.
std::string DisplayFontName(GdkScreen* screen)
{
    std::string name = "Sans 10";
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_STRING);
    if (gdk_screen_get_setting(screen, "gtk-font-name", &value) && g_value_get_string(&value))
        name = g_value_get_string(&value);
    g_value_unset(&value);
    return name;
}

std::string PangoDescription(const wxFont& font)
{
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    if (!info || !info->description)
        return std::string();
    char* text = pango_font_description_to_string(info->description);
    const std::string description = text;
    g_free(text);
    return description;
}

} // namespace

void StartFontWarmUp()
{
    static bool started = false;
    GdkScreen* screen = gdk_screen_get_default();
    if (started || !screen)
        return;
    started = true;
    WarmUp* warmUp = new WarmUp;
    warmUp->expectedFont = DisplayFontName(screen);
    try {
        warmUp->thread = std::thread(LoadFonts, warmUp, warmUp->windowText.get_future());
    } catch (const std::system_error&) {
        // Without a thread the fonts load when first used, as ever.
        delete warmUp;
        return;
    }
    g_warmUp = warmUp;
}

void ContinueFontWarmUp(const wxFont& interfaceFont)
{
    if (!g_warmUp || g_warmUp->windowTextGiven)
        return;
    WindowText text;
    text.font = PangoDescription(interfaceFont);
    GdkScreen* screen = gdk_screen_get_default();
    if (const cairo_font_options_t* options = gdk_screen_get_font_options(screen))
        text.widgetOptions = cairo_font_options_copy(options);
    text.resolution = gdk_screen_get_resolution(screen);
    cairo_surface_t* surface = gdk_window_create_similar_surface(
        gdk_screen_get_root_window(screen), CAIRO_CONTENT_COLOR_ALPHA, 1, 1);
    text.screenOptions = cairo_font_options_create();
    cairo_surface_get_font_options(surface, text.screenOptions);
    cairo_surface_destroy(surface);
    g_warmUp->windowText.set_value(text);
    g_warmUp->windowTextGiven = true;
}

void FinishFontWarmUp()
{
    if (!g_warmUp)
        return;
    ContinueFontWarmUp(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    g_warmUp->thread.join();
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(g_warmUp->fontMap));
    g_object_unref(g_warmUp->fontMap);
    delete g_warmUp;
    g_warmUp = nullptr;
}

#else

void StartFontWarmUp() {}
void ContinueFontWarmUp(const wxFont&) {}
void FinishFontWarmUp() {}

#endif
