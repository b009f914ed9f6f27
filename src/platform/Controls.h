#pragma once
// A minimal stand-in for the component class library the game was designed with:
// components with owners, controls with bounds and mouse events, windowless graphic
// controls, windowed panels, labels, paint boxes, an edit box, forms, timers and menus.
// All controls of a form draw into the form's own surface (32-bit XRGB, logical client
// size); invalidated rectangles are repainted in z-order (the parent, its windowless
// children, then its windowed children) and only those rectangles are presented.
// Each family has its own header (Component.h, Control.h, Form.h ...); this one brings
// them all, for the forms that use many of them.
#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/Control.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/GraphicControl.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/Screen.h"
#include "platform/SpeedButton.h"
#include "platform/Timer.h"
#include "platform/WinControl.h"
