// The cabin's database terminal on "TerminalCanvas": a header, a query line and forty keys in
// four rows of ten. Each key calls DoType with its own index (a click, a touch, or the pad's
// south button on the selected key); on a desktop the physical keyboard types too while the
// panel is open. Enter looks the query up in the database and appends the entry's text, or a
// notice that nothing answers, below what is shown. The interaction component closes the
// panel by clearing CanType; walking stops while it is set.
//
// The output (`Text`) only grows while the panel stays open. `OutputView` shows the part of it
// that fits the screen, the newest lines at the bottom; the mouse wheel and the right stick
// scroll back through the rest.
#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class MyMouseLook;

class TerminalScript : public Component {
  HADAL_COMPONENT(TerminalScript)
 public:
  // One database entry: its text and the lower-case queries that open it.
  struct entry {
    std::string EntryText;
    std::vector<std::string> Queries;
    static void Declare(Declaration<entry>& d) {
      d.field("EntryText", &entry::EntryText).field("Queries", &entry::Queries);
    }
  };

  static constexpr int KEY_COUNT = 40;
  static constexpr int BACKSPACE_KEY = 19;
  static constexpr int ENTER_KEY = 29;
  static constexpr int SECOND_ENTER_KEY = 38;
  static constexpr int SPACE_KEY = 39;
  static constexpr float HIGHLIGHT_ALPHA = 191.0f / 255.0f;
  static constexpr float HIGHLIGHT_TIME = 0.1f;
  static constexpr const char* HEADER =
      "<c.o.i informational terminal>\nThis is a local database.  Be sure to update before each "
      "descent.\nLast updated today [5/378]";
  static constexpr const char* EMPTY_QUERY = "query>_";
  static constexpr const char* UNKNOWN_QUERY = "\nunknown query\n\n";

  std::vector<entry> Entries;
  Ref<TextElement> Console;  // the query line, always ending in the cursor "_"
  Ref<TextElement> Text;     // the header and every answer since the panel opened
  bool CanType = false;      // the panel is open
  Ref<UIGroup> MyGroup;
  int cursorPointer = 0;  // the key pressed last
  float removeHighlightTimer = 0;
  std::vector<Ref<SceneObject>> buttons;  // the 40 keys, each with an image that lights up

  // What the screen shows of `Text`: at most VisibleLines lines of at most LineLength
  // characters, ScrollBack lines up from the newest.
  Ref<TextElement> OutputView;
  int VisibleLines = 14;
  int LineLength = 84;
  int ScrollBack = 0;
  float WheelLines = 3;  // lines per notch of the mouse wheel
  float StickLinesPerSecond = 12;

  // The character a key types, or 0 for backspace and the enter keys (and indices outside).
  static char KeyChar(int index);
  // The input action that types key `index` on the physical keyboard ("" for none).
  static const char* KeyAction(int index);

  void DoType(int toPointer);
  void UndoType();
  void CheckQuery();
  void OpenEntry(int entryIndex);
  void ClearConsole();
  void ClearText();

  // The lines OutputView shows for `text`, wrapped at `lineLength`, `scrollBack` lines up from
  // the end; `scrollBack` is limited to what there is to scroll.
  static std::string VisibleWindow(const std::string& text, int lines, int lineLength,
                                   int& scrollBack);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<TerminalScript>& d);

 private:
  void TypeFromKeyboard();
  void Scroll();
  void ShowOutput();
  void FreePointer(bool free);

  IInputPlayer* player_ = nullptr;
  Ref<MyMouseLook> look_;
  Ref<UIGroup> map_;
  bool wasOpen_ = false;
  bool selectFirstKey_ = false;  // the pad's selection goes to the first key next frame
  float stickLines_ = 0;
};

}  // namespace hadal
