/*
 * Reads and writes clipboard text through GTK callbacks. A read is asynchronous: the receiver
 * waits on the heap until GTK answers. A write only offers the text, and GTK calls back for the
 * bytes whenever a program pastes, so the copy must live until the clipboard changes hands.
 */
#include "platform/gtk/clipboard_text.hpp"

#include <gtk/gtk.h>

#include <memory>

namespace tessil::gtk {

namespace {

GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// GTK's own text setter stops at the first NUL; the text is served from here with its length.
void serve_text(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
  const auto* text = static_cast<const std::string*>(data);
  if (gtk_selection_data_get_target(selection) == gdk_atom_intern_static_string("UTF8_STRING")) {
    // Eight is the bits per unit; the explicit length lets "a", NUL, "b" arrive as three bytes.
    gtk_selection_data_set(selection, gdk_atom_intern_static_string("UTF8_STRING"), 8,
                           reinterpret_cast<const guchar*>(text->data()), static_cast<gint>(text->size()));
    return;
  }
  // Older targets (STRING, COMPOUND_TEXT, text/plain) get GTK's conversion.
  gtk_selection_data_set_text(selection, text->data(), static_cast<gint>(text->size()));
}

void forget_text(GtkClipboard*, gpointer data) { delete static_cast<std::string*>(data); }

}  // namespace

void GtkClipboardText::read_text(TextReceiver done) {
  auto* receiver = new TextReceiver(std::move(done));
  gtk_clipboard_request_text(
      clipboard(),
      [](GtkClipboard*, const gchar* text, gpointer data) {
        // Takes ownership back, so the receiver is freed on both the failure and the text path.
        std::unique_ptr<TextReceiver> finish(static_cast<TextReceiver*>(data));
        if (text == nullptr) {
          (*finish)(fail(std::string(kClipboardHoldsNoText)));
          return;
        }
        (*finish)(std::string(text));
      },
      receiver);
}

Status GtkClipboardText::write_text(const std::string& text) {
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_text_targets(list, 0);
  gint count = 0;
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  gtk_target_list_unref(list);
  // GTK owns this copy once the call succeeds and releases it through forget_text; after a refusal
  // it ignores the callbacks, so the copy is deleted here.
  auto* owned = new std::string(text);
  gboolean taken = gtk_clipboard_set_with_data(clipboard(), targets, static_cast<guint>(count), serve_text, forget_text,
                                               owned);
  gtk_target_table_free(targets, count);
  if (!taken) {
    delete owned;
    return fail("Failed to write the clipboard");
  }
  return {};
}

}  // namespace tessil::gtk
