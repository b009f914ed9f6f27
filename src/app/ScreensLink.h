#pragma once
// Joins the text screens, the demo recorder and the two link labels to the main
// window: the window's screen entries, its game run's recording, "Demo", "Replay",
// the hidden "Save demodata" button and the Help menu's links go through here. Start-up
// calls it once every form exists.
class TMainForm;
class TUrlLabel;

// The targets of the Help menu's links.
extern const char* const HomePageUrl;
extern const char* const SupportMailUrl;

void LinkScreens(TMainForm& Main);

