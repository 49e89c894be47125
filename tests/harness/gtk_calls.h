// The GTK calls the tests make on the native widgets under the library's
// windows (no GTK headers are installed; these are GTK 3's own signatures,
// with every object as an untyped pointer), and GTK's dialog answers.
#pragma once

extern "C" {
// The heads of GLib's linked lists.
struct GListHead {
    void* data;
    GListHead* next;
    GListHead* prev;
};
struct GSListHead {
    void* data;
    GSListHead* next;
};
struct GdkRectangleValue {
    int x, y, width, height;
};

int g_type_check_instance_is_a(void* instance, unsigned long type);
void g_list_free(GListHead* list);
unsigned g_slist_length(void* list);
void g_slist_free_full(void* list, void (*free_func)(void*));
void g_free(void* memory);

int gtk_main_iteration_do(int blocking);
int gtk_widget_get_mapped(void* widget);
void* gtk_window_get_focus(void* window);
int gtk_window_is_active(void* window);
void* gtk_bin_get_child(void* bin);
unsigned long gtk_container_get_type(void);
GListHead* gtk_container_get_children(void* container);
unsigned long gtk_label_get_type(void);
const char* gtk_label_get_text(void* label);

void* gtk_dialog_get_widget_for_response(void* dialog, int response);
void gtk_dialog_response(void* dialog, int response);

int gtk_file_chooser_select_filename(void* chooser, const char* filename);
void gtk_file_chooser_select_all(void* chooser);
void gtk_file_chooser_unselect_all(void* chooser);
int gtk_file_chooser_set_current_folder(void* chooser, const char* folder);
char* gtk_file_chooser_get_current_folder(void* chooser);
void gtk_file_chooser_set_current_name(void* chooser, const char* name);
void* gtk_file_chooser_get_filenames(void* chooser);
void gtk_file_chooser_set_do_overwrite_confirmation(void* chooser, int confirm);
int gtk_file_chooser_get_action(void* chooser);

unsigned long gtk_tree_view_get_type(void);
void* gtk_tree_view_get_selection(void* treeView);
int gtk_tree_selection_count_selected_rows(void* selection);
void gtk_tree_view_get_visible_rect(void* treeView, GdkRectangleValue* rect);
void gtk_tree_view_get_background_area(void* treeView, void* path, void* column,
                                       GdkRectangleValue* rect);
void gtk_tree_view_convert_bin_window_to_tree_coords(void* treeView, int bx, int by, int* tx,
                                                      int* ty);
void* gtk_tree_path_new_from_indices(int first, ...);
void gtk_tree_path_free(void* path);
}

// GTK's answers of a dialog (GtkResponseType).
enum GtkAnswer {
    GTK_ANSWER_ACCEPT = -3,
    GTK_ANSWER_OK = -5,
    GTK_ANSWER_CANCEL = -6,
    GTK_ANSWER_YES = -8,
    GTK_ANSWER_NO = -9
};
