/*
 * Runs a query terminal as long as CanType is set, a flag that other code may switch. Clicked keys
 * and the keyboard both end in DoType, which edits the console line, and enter compares that line
 * with the entries' queries and appends the answer to Text. Text holds the whole transcript, while
 * OutputView gets just the wrapped rows that fit, chosen by ScrollBack. Each open frame therefore
 * handles typing first, then scrolling, then the output, so that an answer shows in the frame it
 * was asked for.
 */
#include "game/mission/TerminalScript.h"

#include <algorithm>
#include <cctype>

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/common/UiGroups.h"
#include "game/player/MyMouseLook.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TerminalScript);

void TerminalScript::Declare(Declaration<TerminalScript>& d) {
  d.field("Entries", &TerminalScript::Entries)
      .field("Console", &TerminalScript::Console)
      .field("Text", &TerminalScript::Text)
      .field("CanType", &TerminalScript::CanType)
      .field("MyGroup", &TerminalScript::MyGroup)
      .field("cursorPointer", &TerminalScript::cursorPointer)
      .field("removeHighlightTimer", &TerminalScript::removeHighlightTimer)
      .field("buttons", &TerminalScript::buttons)
      .field("OutputView", &TerminalScript::OutputView)
      .field("VisibleLines", &TerminalScript::VisibleLines)
      .field("LineLength", &TerminalScript::LineLength)
      .field("ScrollBack", &TerminalScript::ScrollBack)
      .field("WheelLines", &TerminalScript::WheelLines)
      .field("StickLinesPerSecond", &TerminalScript::StickLinesPerSecond)
      .operation("DoType", &TerminalScript::DoType)
      .operation("UndoType", &TerminalScript::UndoType)
      .operation("CheckQuery", &TerminalScript::CheckQuery)
      .operation("OpenEntry", &TerminalScript::OpenEntry)
      .operation("ClearConsole", &TerminalScript::ClearConsole)
      .operation("ClearText", &TerminalScript::ClearText);
}

namespace {

// Key index to the physical key's action; the second enter key (38) has no key of its own.
constexpr const char* kKeyActions[TerminalScript::KEY_COUNT] = {
    "Type1", "Type2", "Type3", "Type4",         "Type5", "Type6",     "Type7", "Type8",
    "Type9", "Type0", "TypeA", "TypeB",         "TypeC", "TypeD",     "TypeE", "TypeF",
    "TypeG", "TypeH", "TypeI", "TypeBackspace", "TypeJ", "TypeK",     "TypeL", "TypeM",
    "TypeN", "TypeO", "TypeP", "TypeQ",         "TypeR", "TypeEnter", "TypeS", "TypeT",
    "TypeU", "TypeV", "TypeW", "TypeX",         "TypeY", "TypeZ",     "",      "TypeSpace"};

Image* KeyImage(const Ref<SceneObject>& key) {
  return key ? key->GetComponent<Image>() : nullptr;
}

}  // namespace

// The letters come in three runs because backspace (19) and enter (29) sit between them, so each
// run counts from its own start: index 23 gives 'j' + 3, which is 'm'. Keys that type no character
// give 0.
char TerminalScript::KeyChar(int index) {
  if (index >= 0 && index <= 8) return static_cast<char>('1' + index);
  if (index == 9) return '0';
  if (index >= 10 && index <= 18) return static_cast<char>('a' + (index - 10));
  if (index >= 20 && index <= 28) return static_cast<char>('j' + (index - 20));
  if (index >= 30 && index <= 37) return static_cast<char>('s' + (index - 30));
  if (index == SPACE_KEY) return ' ';
  return 0;
}

const char* TerminalScript::KeyAction(int index) {
  return index >= 0 && index < KEY_COUNT ? kKeyActions[index] : "";
}

void TerminalScript::OnCreate() {
  // Without an input service the keyboard and the scrolling are skipped, but keys can still be
  // pressed through DoType.
  if (services().input) player_ = &services().input->GetPlayer(0);
  for (const Ref<SceneObject>& key : buttons)
    if (Image* image = KeyImage(key)) image->color.a = 0;
}

void TerminalScript::OnFirstFrame() {
  MyGroup = object().GetComponent<UIGroup>();
  look_ = FindComponentIncludingInactive<MyMouseLook>(world(), ObjectName::PlayerCamera);
  map_ = FindComponentIncludingInactive<UIGroup>(world(), ObjectName::MapCanvas);
  ClearConsole();
  ClearText();
}

void TerminalScript::OnFrame() {
  // The key that opened the terminal ("E" is also "Use") must not type into it as well.
  const bool opening = CanType && !wasOpen_;
  // Acts only on the frame CanType changes, so the pointer is not seized again every frame, and
  // each opening starts at the newest rows.
  if (CanType != wasOpen_) {
    wasOpen_ = CanType;
    FreePointer(CanType);
    ScrollBack = 0;
  }
  // A closed terminal stops here, so a highlight still lit at closing keeps its remaining time and
  // runs out after the next opening.
  if (!CanType) {
    if (MyGroup) HideGroup(*MyGroup);
    return;
  }
  if (MyGroup) ShowGroup(*MyGroup);
  if (removeHighlightTimer > 0) {
    removeHighlightTimer -= world().time().deltaTime();
    if (removeHighlightTimer <= 0) UndoType();
  }
  // The pad's selection starts on the first key a frame after the terminal opens: the south
  // button that opened it (Use) is also the keys' submit, and in the opening frame it would
  // type that key too.
  if (!opening && selectFirstKey_) {
    selectFirstKey_ = false;
    if (IUi* ui = services().ui)
      if (!buttons.empty() && buttons[0])
        if (auto* first = buttons[0]->GetComponent<Selectable>()) ui->SetSelected(first);
  }
  if (!opening) TypeFromKeyboard();
  Scroll();
  ShowOutput();
}

// The keys are clicked with the pointer, so it is set free while the panel is open and caught
// again for looking once it closes (unless the map, which wants it hidden, has opened).
void TerminalScript::FreePointer(bool free) {
  if (!look_) return;
  if (free) {
    look_->SetCursor(false, false);
    selectFirstKey_ = true;
    if (IUi* ui = services().ui) ui->SetSelected(nullptr);
  } else if (!(map_ && map_->alpha >= 1)) {
    look_->SetCursor(true, false);
  }
}

void TerminalScript::TypeFromKeyboard() {
  if (!player_) return;
  // An empty action name marks an index without a physical key and is skipped.
  for (int i = 0; i < KEY_COUNT; ++i)
    if (*kKeyActions[i] && player_->GetButtonDown(kKeyActions[i])) DoType(i);
}

void TerminalScript::Scroll() {
  if (!player_) return;
  const float wheel = player_->GetAxis(ActionName::TerminalScroll);
  // The stick moves less than a row in most frames, so the fraction is carried over: at 0.4 rows a
  // frame the third frame reaches 1.2, scrolls one row and keeps 0.2. The wheel's fraction is
  // dropped.
  stickLines_ += player_->GetAxis(ActionName::TerminalScrollStick) * StickLinesPerSecond *
                 world().time().unscaledDeltaTime();
  int lines = static_cast<int>(wheel * WheelLines);
  const int stick = static_cast<int>(stickLines_);
  stickLines_ -= static_cast<float>(stick);
  lines += stick;
  // Only the lower end is held here; the upper end depends on the wrapped row count, so
  // VisibleWindow clamps it.
  ScrollBack = std::max(0, ScrollBack + lines);
}

void TerminalScript::ShowOutput() {
  if (!OutputView || !Text) return;
  OutputView->text = VisibleWindow(Text->text, VisibleLines, LineLength, ScrollBack);
}

// Wraps the text into rows and returns those ending scrollBack rows above the bottom. The clamped
// value is written back, so scrolling past the top does not pile up: with 10 rows, 4 shown and
// scrollBack 20, it becomes 6 and rows 0 to 3 are returned.
std::string TerminalScript::VisibleWindow(const std::string& text, int lines, int lineLength,
                                          int& scrollBack) {
  std::vector<std::string> wrapped;
  std::size_t start = 0;
  const std::size_t width = static_cast<std::size_t>(std::max(1, lineLength));
  // The bound is inclusive so that a final line break yields an empty last row, and an empty text
  // still yields one row.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Break long lines at the last space that fits, else hard at the width.
    while (line.size() > width) {
      // The search includes the position just past the width, so a word that exactly fills the row
      // stays whole: at width 5, "hello world" splits into "hello" and "world". A space at
      // position 0 would give an empty row, so the line is cut hard instead.
      std::size_t cut = line.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) cut = width;
      wrapped.push_back(line.substr(0, cut));
      // The space at the break is dropped, while a hard cut loses no character.
      line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
    }
    wrapped.push_back(line);
    start = end + 1;
  }
  // Trailing empty lines (an answer ends in two line breaks) are kept: they are the gap above
  // the next answer.
  const int total = static_cast<int>(wrapped.size());
  const int shown = std::max(1, lines);
  scrollBack = std::clamp(scrollBack, 0, std::max(0, total - shown));
  const int last = total - scrollBack;
  const int first = std::max(0, last - shown);
  std::string out;
  for (int i = first; i < last; ++i) {
    if (i > first) out += '\n';
    out += wrapped[static_cast<std::size_t>(i)];
  }
  return out;
}

void TerminalScript::DoType(int toPointer) {
  if (toPointer < 0 || toPointer >= KEY_COUNT) {
    if (ILog* log = services().log)
      log->Write(LogLevel::Warning, "TerminalScript.DoType: no key " + std::to_string(toPointer) +
                                        " (keys are 0 to 39)");
    return;
  }
  cursorPointer = toPointer;
  // The list of buttons may be shorter than the key table; a key without a button still types.
  if (static_cast<std::size_t>(toPointer) < buttons.size())
    if (Image* image = KeyImage(buttons[static_cast<std::size_t>(toPointer)]))
      image->color.a = HIGHLIGHT_ALPHA;
  if (Console) {
    std::string& line = Console->text;
    if (toPointer == BACKSPACE_KEY) {
      // The line's last character is the '_' cursor, so it goes together with the character before
      // it and is put back: "ab_" becomes "a_". A lone cursor stays.
      if (line.size() >= 2) {
        line.erase(line.size() - 2);
        line += '_';
      }
    } else if (toPointer == ENTER_KEY || toPointer == SECOND_ENTER_KEY) {
      // The query must be read before the console is cleared, since CheckQuery takes it from
      // there.
      CheckQuery();
      ClearConsole();
    } else {
      if (!line.empty()) line.pop_back();
      line += KeyChar(toPointer);
      line += '_';
    }
  }
  // Each key restarts the one shared timer, so during fast typing earlier keys stay lit until the
  // last one's time is up; UndoType therefore clears them all.
  removeHighlightTimer = HIGHLIGHT_TIME;
  ScrollBack = 0;
}

void TerminalScript::UndoType() {
  for (const Ref<SceneObject>& key : buttons)
    if (Image* image = KeyImage(key)) image->color.a = 0;
}

// Drops the cursor, lowers the case and looks for an exact match; the first entry in list order
// wins. The stored queries are not lowered, so one written with capitals is never matched.
void TerminalScript::CheckQuery() {
  std::string line = Console ? Console->text : std::string();
  if (!line.empty()) line.pop_back();
  std::transform(line.begin(), line.end(), line.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The query stays on screen above its answer, so a player reading back knows what each
  // answer was to.
  if (Text) Text->text += "\n" + line;
  for (std::size_t i = 0; i < Entries.size(); ++i)
    for (const std::string& q : Entries[i].Queries)
      if (line == "query>" + q) {
        OpenEntry(static_cast<int>(i));
        return;
      }
  if (Text) Text->text += UNKNOWN_QUERY;
}

void TerminalScript::OpenEntry(int entryIndex) {
  if (!Text || entryIndex < 0 || static_cast<std::size_t>(entryIndex) >= Entries.size()) return;
  Text->text += "\n" + Entries[static_cast<std::size_t>(entryIndex)].EntryText + "\n\n";
}

// EMPTY_QUERY has to end in the cursor character, because typing and CheckQuery both remove the
// last character unseen.
void TerminalScript::ClearConsole() {
  if (Console) Console->text = EMPTY_QUERY;
}

void TerminalScript::ClearText() {
  if (Text) Text->text = HEADER;
}

}  // namespace hadal
