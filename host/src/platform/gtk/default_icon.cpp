#include "platform/gtk/default_icon.hpp"

#include <gtk/gtk.h>

namespace tessil::gtk {

void install_default_icon() {
  constexpr int kSize = 32;
  GdkPixbuf* icon = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, kSize, kSize);
  // The app's mark: three stacked cards on a transparent ground.
  gdk_pixbuf_fill(icon, 0x00000000);
  guchar* pixels = gdk_pixbuf_get_pixels(icon);
  int stride = gdk_pixbuf_get_rowstride(icon);
  struct Card {
    int x0, y0, x1, y1;
    guint32 rgb;
  };
  constexpr Card kCards[] = {{4, 4, 22, 18, 0x2f6fde}, {8, 9, 26, 23, 0x4f8cf0}, {12, 14, 30, 28, 0xf4b740}};
  for (const auto& card : kCards) {
    for (int y = card.y0; y < card.y1; ++y) {
      for (int x = card.x0; x < card.x1; ++x) {
        guchar* p = pixels + y * stride + x * 4;
        p[0] = static_cast<guchar>(card.rgb >> 16);
        p[1] = static_cast<guchar>(card.rgb >> 8);
        p[2] = static_cast<guchar>(card.rgb);
        p[3] = 0xff;
      }
    }
  }
  gtk_window_set_default_icon(icon);
  g_object_unref(icon);
}

}  // namespace tessil::gtk
