#pragma once
// The user's tag library in memory: a tree of menus and tags, and the list of
// tag strings, as the tag manager shows it and the tag editor changes it.
// Every change the two windows make is an operation here, with its rules and
// messages; a window collects the input, calls the operation and shows what
// the events below report.
//
// The tree: each node has a caption and a data value, 0 for a menu and k > 0
// for a tag whose opening and closing strings are the lines 2k - 2 and
// 2k - 1 of the string list. A deleted tag's lines are emptied, not removed,
// so the numbers of the others stay valid; new tags take the next pair. Only
// saving and loading again compact the list.
//
// USER.INI holds a menu's entries in the section of its path ("User",
// "User\Headings", "User\Headings\Small"). Hence the rules of this tree:
// - menus nest at most MaxMenuLevels deep, counting the root ("User") as 1;
// - two menus of one menu may not have names that differ only in letter case
//   (they would share one section), and a menu name holds no backslash;
// - no caption is "None", which USER.INI reads as the end of a menu.
// A refused operation changes nothing and tells the user why.
//
// Invariants: the string list has an even number of lines; the tags' data
// values are distinct and name pairs of it; every pair no tag names is empty;
// menus have data 0 and lie no deeper than MaxMenuLevels; each node's parent
// is the node whose children hold it.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vesnor {

class TPrompter;
class TProfileDocument;

// Levels of menu sections, "User" being the first.
inline constexpr int MaxMenuLevels = 7;
// The section of the top level.
inline const QString UserTagRootSection = QStringLiteral("User");

class TUserTagNode {
 public:
  explicit TUserTagNode(QString caption = {}, int data = 0) : Caption_(std::move(caption)), Data_(data) {}
  TUserTagNode(const TUserTagNode&) = delete;
  TUserTagNode& operator=(const TUserTagNode&) = delete;

  const QString& Caption() const { return Caption_; }
  // 0 for a menu, k > 0 for a tag (its strings are pair k of the string list).
  int Data() const { return Data_; }
  bool IsMenu() const { return Data_ == 0; }
  // Null for the root, the top level that has no row of its own.
  TUserTagNode* Parent() const { return Parent_; }
  int Count() const { return int(Children_.size()); }
  TUserTagNode& Child(int index) const { return *Children_[std::size_t(index)]; }
  // The position among its parent's children, from 0.
  int Index() const;
  // The root is level 1; a menu's entries lie in a section of its level.
  int Level() const { return Parent_ ? Parent_->Level() + 1 : 1; }
  // The USER.INI section of a menu's entries ("User\Headings").
  QString Section() const;
  // Whether this node is node or holds it.
  bool Holds(const TUserTagNode& node) const;

 private:
  friend class TUserTagLibrary;

  QString Caption_;
  int Data_;
  TUserTagNode* Parent_ = nullptr;
  std::vector<std::unique_ptr<TUserTagNode>> Children_;
};

// Where the tag editor puts a new entry: the append button puts it at the end
// of the top level; the insert button at the end of the selected menu, or of
// the menu that holds the selected tag.
enum class TUserTagPlace { tpInsert, tpAppend };

// What a view of the tree hears, each after the change.
struct TUserTagEvents {
  std::function<void()> OnReset;                    // loaded: a new tree
  std::function<void(TUserTagNode& node)> OnAdded;  // a new row in its place
  std::function<void(TUserTagNode& node, TUserTagNode& oldParent, int oldIndex)> OnMoved;
  std::function<void(TUserTagNode& parent, int index)> OnDeleted;  // the row (and its rows) are gone
  std::function<void(TUserTagNode& node)> OnChanged;               // caption or tag strings
};

class TUserTagLibrary {
 public:
  explicit TUserTagLibrary(TPrompter& prompter);
  TUserTagLibrary(const TUserTagLibrary&) = delete;
  TUserTagLibrary& operator=(const TUserTagLibrary&) = delete;

  TUserTagEvents Events;

  TUserTagNode& Root() { return Root_; }
  const TUserTagNode& Root() const { return Root_; }
  bool Empty() const { return Root_.Children_.empty(); }
  // The tag string list: the opening and closing strings in pairs.
  const QStringList& Strings() const { return Strings_; }
  // A tag's strings; empty for a menu.
  QString OpenTag(const TUserTagNode& node) const;
  QString CloseTag(const TUserTagNode& node) const;
  // Rows in display order from 1, expanded or not; 0 is no row.
  int Row(const TUserTagNode& node) const;
  TUserTagNode* NodeAt(int row);

  // USER.INI: Load replaces the tree with the file's (a missing file gives
  // an empty one) and tells the user once about entries it could not place.
  // Save writes the file anew, the previous one kept as USER.BAK; false
  // after telling the user why it failed, the file as it was.
  void Load(const QString& fileName);
  bool Save(const QString& fileName);
  // The trace of the last loading, one line per entry read and node added.
  const QStringList& Trace() const { return Trace_; }
  // What the last loading left out, one line per section: "[User] Item4, Open4".
  const QStringList& NotLoaded() const { return NotLoaded_; }

  // The tag editor's commands: the new node, or null when refused.
  TUserTagNode* AddMenu(TUserTagPlace place, TUserTagNode* selected, const QString& name);
  TUserTagNode* AddTag(TUserTagPlace place, TUserTagNode* selected, const QString& name, const QString& openTag,
                       const QString& closeTag);
  // Renames node; a tag also gets the two strings, a menu ignores them.
  bool Apply(TUserTagNode& node, const QString& name, const QString& openTag, const QString& closeTag);

  // The tag manager's commands. Delete asks first; false when the user said no.
  bool Delete(TUserTagNode& node);
  // Dropping dragged on target: onto a menu it becomes the menu's last entry,
  // or with Shift the entry before the menu; onto a tag the entry before the
  // tag. Dropping a row on itself does nothing. False when nothing moved.
  bool Drop(TUserTagNode& dragged, TUserTagNode& target, bool shift);

  void CheckInvariants() const;

 private:
  bool Refuse(const QString& message);
  TUserTagNode& MenuFor(TUserTagPlace place, TUserTagNode* selected);
  // A menu of parent whose section would be that of a menu called name;
  // except is left out (a menu renamed or moved within its menu).
  const TUserTagNode* SameNamedMenu(const TUserTagNode& parent, const QString& name, const TUserTagNode* except) const;
  // Refusal of a menu called name in parent, as deep as depth levels of menus.
  bool RefusePlace(const TUserTagNode& parent, const QString& name, int depth, const TUserTagNode* except,
                   bool dropping);
  TUserTagNode& Insert(TUserTagNode& parent, int index, std::unique_ptr<TUserTagNode> node);
  std::unique_ptr<TUserTagNode> Take(TUserTagNode& node);
  void EmptyStrings(const TUserTagNode& node);
  int NewTagNumber() const { return int(Strings_.size() / 2) + 1; }
  void Clear();
  // A new last entry of parent; a tag's strings become the next pair.
  TUserTagNode& AppendMenu(TUserTagNode& parent, const QString& caption);
  TUserTagNode& AppendTag(TUserTagNode& parent, const QString& caption, const QString& openTag,
                          const QString& closeTag);
  void WriteMenu(TProfileDocument& file, const TUserTagNode& menu) const;

  TPrompter& Prompter_;
  TUserTagNode Root_;
  QStringList Strings_;
  QStringList Trace_;
  QStringList NotLoaded_;
};

// Levels of menus a node brings: 0 for a tag, 1 for a menu without menus.
int MenuDepth(const TUserTagNode& node);

}  // namespace vesnor
