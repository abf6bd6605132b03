#include "platform/gtk/default_icon.hpp"

#include <gtk/gtk.h>

#include "config/record/window_icon.hpp"

namespace tessil::gtk {

void install_default_icon() {
  // The record's pixels are compiled in and live as long as the process: GDK only views them.
  const RgbaImage image = default_window_icon();
  GdkPixbuf* icon = gdk_pixbuf_new_from_data(image.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height,
                                             image.width * 4, nullptr, nullptr);
  gtk_window_set_default_icon(icon);
  g_object_unref(icon);
}

}  // namespace tessil::gtk
