#pragma once
// Context menus: the children of a menu item shown as a GTK popup menu at a point of
// a window's drawing area. The menu is built afresh for every showing and destroyed
// when it closes.
#include <gtk/gtk.h>

#include <functional>

class TMenuItem;

// Pops Menu's children up at (X, Y) of Area (widget coordinates). OnChoose is called
// (from GTK's signal, while the menu closes) with the item chosen.
void ShowGtkPopupMenu(TMenuItem& Menu, GtkWidget* Area, int X, int Y, std::function<void(TMenuItem*)> OnChoose);
