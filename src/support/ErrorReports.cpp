#include "support/ErrorReports.h"

#include "support/Host.h"
#include "support/SysUtils.h"
#include "support/Translation.h"

namespace {

const char* const CRLF = "\r\n";

// Set by the first ProgramError and never cleared during the run.
bool ErrorLatch = false;

}  // namespace

void Precondition(bool Condition, const std::string& Where) {
  if (ErrorLatch || Condition) return;
  const std::string Text = FillIn(_("Precondition violated in: %1. Continue?"), {Where});
  const host::TMsgResult Answer = host::Host().MessageBox(
      _("Information"), Text, host::TMsgButtons::YesNo, host::TMsgIcon::Information);
  // An orderly halt that keeps the exit code as it is; there is no further message.
  if (Answer == host::TMsgResult::No) host::Host().Halt(0);
}

void ProgramError(const std::string& Message) {
  ErrorLatch = true;
  throw Exception(std::string(_("Programerror.")) + CRLF + CRLF + Message + CRLF + CRLF);
}

void RuntimeWarning(const std::string& Where, const std::string& What) {
  const std::string Text = host::Host().ApplicationTitle() + " (" + What + ")" + CRLF + CRLF +
                           Where + "." + CRLF + CRLF + _("Terminate program?");
  const host::TMsgResult Answer = host::Host().MessageBox(
      _("Warning"), Text, host::TMsgButtons::YesNo, host::TMsgIcon::Warning);
  if (Answer == host::TMsgResult::Yes) {
    host::Host().Terminate();
    throw EAbort();
  }
}

bool ErrorLatched() { return ErrorLatch; }

void ResetErrorLatchForTests() { ErrorLatch = false; }
