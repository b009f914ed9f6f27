/*
 * Searches every page in order for the first control whose name matches exactly, case included;
 * nullptr when none does.
 */
#include "platform/DialogModel.h"

TDialogControl* TDialogModel::Find(const std::string& ControlName) {
  for (TDialogPage& Page : Pages) {
    for (TDialogControl& Control : Page.Controls) {
      if (Control.Name == ControlName) return &Control;
    }
  }
  return nullptr;
}
