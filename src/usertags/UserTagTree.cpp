/*
 * Holds the tag library's tree and the changes made to it. Each TUserTagNode links to its parent
 * and owns its children. TUserTagLibrary owns the root and the flat Strings_ list, which holds
 * each tag's opening and closing text as a pair: a tag's Data() is its 1-based pair number, and a
 * menu's is 0. Every change is checked first, refused with a message through the prompter, or else
 * made and reported through the Events callbacks. Row and NodeAt number the nodes depth-first, and
 * CheckInvariants states the rules that the tree and the list keep.
 */
#include "usertags/UserTagTree.h"

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "usertags/UserTagRules.h"
#include "usertags/UserTagTexts.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace vesnor {

// ---------------------------------------------------------------- nodes

int TUserTagNode::Index() const {
  // The root has no parent and reports index 0.
  if (!Parent_) return 0;
  const auto& siblings = Parent_->Children_;
  // Siblings are matched by address, so entries with the same caption are told apart.
  const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  return int(it - siblings.begin());
}

// A menu "Tables" inside a root menu "Html" gives UserTagRootSection + "\Html\Tables".
QString TUserTagNode::Section() const { return Parent_ ? Parent_->Section() + '\\' + Caption_ : UserTagRootSection; }

// The walk starts at node itself, so x.Holds(x) is true.
bool TUserTagNode::Holds(const TUserTagNode& node) const {
  for (const TUserTagNode* n = &node; n; n = n->Parent_)
    if (n == this) return true;
  return false;
}

// A tag counts 0 and a menu counts one more than its deepest child, so a menu holding a menu that
// holds a tag gives 2.
int MenuDepth(const TUserTagNode& node) {
  if (!node.IsMenu()) return 0;
  int below = 0;
  for (int i = 0; i < node.Count(); ++i) below = std::max(below, MenuDepth(node.Child(i)));
  return below + 1;
}

// ---------------------------------------------------------------- reading

TUserTagLibrary::TUserTagLibrary(TPrompter& prompter) : Prompter_(prompter) {}

// Pair number n sits at Strings_[2n-2] and [2n-1]; for n = 3 the opening tag is at index 4 and the
// closing tag at index 5.
QString TUserTagLibrary::OpenTag(const TUserTagNode& node) const {
  return node.IsMenu() ? QString() : Strings_[2 * node.Data() - 2];
}

QString TUserTagLibrary::CloseTag(const TUserTagNode& node) const {
  return node.IsMenu() ? QString() : Strings_[2 * node.Data() - 1];
}

// Numbers rows depth-first, each node before its subtree and its subtree before its next sibling;
// the root is not a row. With menu A holding tag b, followed by tag c, the rows are A = 1, b = 2
// and c = 3. A node outside the tree gives 0.
int TUserTagLibrary::Row(const TUserTagNode& node) const {
  int row = 0;
  bool found = false;
  const std::function<void(const TUserTagNode&)> visit = [&](const TUserTagNode& n) {
    for (int i = 0; i < n.Count() && !found; ++i) {
      ++row;
      if (&n.Child(i) == &node)
        found = true;
      else
        visit(n.Child(i));
    }
  };
  visit(Root_);
  return found ? row : 0;
}

// The inverse of Row: the count drops once per node visited, and the node reached at zero is the
// hit. A row of 0 or less, or one past the last node, gives nullptr.
TUserTagNode* TUserTagLibrary::NodeAt(int row) {
  TUserTagNode* hit = nullptr;
  const std::function<void(TUserTagNode&)> visit = [&](TUserTagNode& n) {
    for (int i = 0; i < n.Count() && !hit; ++i) {
      if (--row == 0)
        hit = &n.Child(i);
      else
        visit(n.Child(i));
    }
  };
  if (row > 0) visit(Root_);
  return hit;
}

// ---------------------------------------------------------------- changes

bool TUserTagLibrary::Refuse(const QString& message) {
  // Always returns false, so callers can write return Refuse(...).
  Prompter_.MessageDlg(message, TMsgDlgType::mtInformation, mbOK);
  return false;
}

TUserTagNode& TUserTagLibrary::MenuFor(TUserTagPlace place, TUserTagNode* selected) {
  // An append goes to the root. Otherwise a selected menu receives the entry, and a selected tag
  // sends it to that tag's parent.
  if (place == TUserTagPlace::tpAppend || !selected) return Root_;
  return selected->IsMenu() ? *selected : *selected->Parent();
}

const TUserTagNode* TUserTagLibrary::SameNamedMenu(const TUserTagNode& parent, const QString& name,
                                                   const TUserTagNode* except) const {
  // Names are compared through StoredSection and MatchKey, the way the file matches section names.
  const auto key = [](const QString& section) {
    return TProfileDocument::MatchKey(TProfileDocument::StoredSection(section));
  };
  const QString wanted = key(parent.Section() + '\\' + name);
  for (int i = 0; i < parent.Count(); ++i) {
    const TUserTagNode& other = parent.Child(i);
    // except lets a rename or a move skip the menu itself; tags are never compared.
    if (&other != except && other.IsMenu() && key(other.Section()) == wanted) return &other;
  }
  return nullptr;
}

bool TUserTagLibrary::RefusePlace(const TUserTagNode& parent, const QString& name, int depth,
                                  const TUserTagNode* except, bool dropping) {
  // Returns true when refused. depth is the number of menu levels the placed subtree brings: 1 for
  // a new menu, 0 for a rename, MenuDepth for a dropped menu. The message gives MaxMenuLevels - 1
  // as the nesting limit.
  if (parent.Level() + depth > MaxMenuLevels)
    return !Refuse(dropping ? tagtexts::DropTooDeep(MaxMenuLevels - 1) : tagtexts::MenuTooDeep(MaxMenuLevels - 1));
  if (const TUserTagNode* other = SameNamedMenu(parent, name, except))
    return !Refuse(tagtexts::SameMenuName(other->Caption()));
  return false;
}

TUserTagNode& TUserTagLibrary::Insert(TUserTagNode& parent, int index, std::unique_ptr<TUserTagNode> node) {
  // The parent link is set before inserting; index equal to Count() appends.
  node->Parent_ = &parent;
  return **parent.Children_.insert(parent.Children_.begin() + index, std::move(node));
}

// Requires a parent. The node leaves its siblings and is handed over with Parent_ cleared, so
// Section and Holds no longer reach the old tree.
std::unique_ptr<TUserTagNode> TUserTagLibrary::Take(TUserTagNode& node) {
  auto& siblings = node.Parent_->Children_;
  const auto it = siblings.begin() + node.Index();
  std::unique_ptr<TUserTagNode> taken = std::move(*it);
  siblings.erase(it);
  taken->Parent_ = nullptr;
  return taken;
}

TUserTagNode* TUserTagLibrary::AddMenu(TUserTagPlace place, TUserTagNode* selected, const QString& name) {
  // Comma operator: Refuse shows the message and the function returns nullptr.
  if (auto why = MenuNameRefusal(name)) return Refuse(*why), nullptr;
  TUserTagNode& parent = MenuFor(place, selected);
  if (RefusePlace(parent, name, 1, nullptr, false)) return nullptr;
  TUserTagNode& menu = AppendMenu(parent, name);
  if (Events.OnAdded) Events.OnAdded(menu);
  return &menu;
}

TUserTagNode* TUserTagLibrary::AddTag(TUserTagPlace place, TUserTagNode* selected, const QString& name,
                                      const QString& openTag, const QString& closeTag) {
  if (auto why = TagNameRefusal(name)) return Refuse(*why), nullptr;
  if (auto why = TagTextRefusal(openTag, closeTag)) return Refuse(*why), nullptr;
  TUserTagNode& parent = MenuFor(place, selected);
  // A tag gets no depth or same-name check; AppendTag gives it the next pair.
  TUserTagNode& tag = AppendTag(parent, name, openTag, closeTag);
  if (Events.OnAdded) Events.OnAdded(tag);
  return &tag;
}

bool TUserTagLibrary::Apply(TUserTagNode& node, const QString& name, const QString& openTag, const QString& closeTag) {
  // A menu has no strings, so openTag and closeTag are ignored for it.
  if (node.IsMenu()) {
    if (auto why = MenuNameRefusal(name)) return Refuse(*why);
    // Renaming keeps the menu's depth; only its name can meet another's.
    if (RefusePlace(*node.Parent(), name, 0, &node, false)) return false;
  } else {
    if (auto why = TagNameRefusal(name)) return Refuse(*why);
    if (auto why = TagTextRefusal(openTag, closeTag)) return Refuse(*why);
    // The pair is overwritten in place, so the tag keeps its number.
    Strings_[2 * node.Data() - 2] = openTag;
    Strings_[2 * node.Data() - 1] = closeTag;
  }
  // The caption changes only after every check has passed, so a refusal leaves the node as it was.
  // For a menu this also changes Section() for everything beneath it.
  node.Caption_ = name;
  if (Events.OnChanged) Events.OnChanged(node);
  return true;
}

// Clears the pairs of every tag in the subtree but keeps them in Strings_, so other tags' numbers
// stay valid; CheckInvariants accepts an empty pair that no tag names.
void TUserTagLibrary::EmptyStrings(const TUserTagNode& node) {
  if (!node.IsMenu()) {
    Strings_[2 * node.Data() - 2].clear();
    Strings_[2 * node.Data() - 1].clear();
  }
  for (int i = 0; i < node.Count(); ++i) EmptyStrings(node.Child(i));
}

bool TUserTagLibrary::Delete(TUserTagNode& node) {
  // The root cannot be deleted.
  if (!node.Parent()) return false;
  const bool menu = node.IsMenu();
  const TModalResult answer =
      Prompter_.MessageDlg(menu ? tagtexts::DeleteMenuQuestion : tagtexts::DeleteItemQuestion(node.Caption()),
                           menu ? TMsgDlgType::mtWarning : TMsgDlgType::mtConfirmation, mbYesNo);
  if (answer != TModalResult::mrYes) return false;
  TUserTagNode& parent = *node.Parent();
  const int index = node.Index();
  // The strings are emptied before Take's result is discarded, freeing the subtree, while its
  // tags' numbers can still be read.
  EmptyStrings(node);
  Take(node);
  // OnDeleted gets the parent and the old index, because the node itself no longer exists.
  if (Events.OnDeleted) Events.OnDeleted(parent, index);
  return true;
}

bool TUserTagLibrary::Drop(TUserTagNode& dragged, TUserTagNode& target, bool shift) {
  // Dropping a node on itself, or dragging the root, does nothing and shows no message.
  if (&dragged == &target || !dragged.Parent()) return false;
  // Holds walks up from target, so this catches a target anywhere inside the dragged subtree.
  if (dragged.Holds(target)) return Refuse(tagtexts::DropIntoItself);
  // A menu target takes the node as its last child. With shift, or when the target is a tag, the
  // node goes before the target in the target's parent. The root has no parent, so it always takes
  // the node inside.
  const bool inside = target.IsMenu() && (!shift || !target.Parent());
  TUserTagNode& parent = inside ? target : *target.Parent();
  // Only menus are checked for depth and duplicate names. Passing dragged as except keeps a move
  // within its own parent from clashing with itself.
  if (dragged.IsMenu() && RefusePlace(parent, dragged.Caption(), MenuDepth(dragged), &dragged, true)) return false;
  TUserTagNode& oldParent = *dragged.Parent();
  // The old place is recorded before Take for OnMoved.
  const int oldIndex = dragged.Index();
  std::unique_ptr<TUserTagNode> moving = Take(dragged);
  // Taken out first, so the target's position counts without it.
  Insert(parent, inside ? parent.Count() : target.Index(), std::move(moving));
  if (Events.OnMoved) Events.OnMoved(dragged, oldParent, oldIndex);
  return true;
}

// ---------------------------------------------------------------- building

void TUserTagLibrary::Clear() {
  // Every node below the root is destroyed; the root itself stays.
  Root_.Children_.clear();
  Strings_.clear();
  Trace_.clear();
  NotLoaded_.clear();
}

TUserTagNode& TUserTagLibrary::AppendMenu(TUserTagNode& parent, const QString& caption) {
  // A menu carries Data 0 and takes no strings.
  return Insert(parent, parent.Count(), std::make_unique<TUserTagNode>(caption, 0));
}

TUserTagNode& TUserTagLibrary::AppendTag(TUserTagNode& parent, const QString& caption, const QString& openTag,
                                         const QString& closeTag) {
  // OpenTag and CloseTag read this tag's strings at its number's pair, so NewTagNumber has to name
  // the pair appended on the next line.
  TUserTagNode& tag = Insert(parent, parent.Count(), std::make_unique<TUserTagNode>(caption, NewTagNumber()));
  Strings_ << openTag << closeTag;
  return tag;
}

// ---------------------------------------------------------------- invariants

void TUserTagLibrary::CheckInvariants() const {
  // Throws std::logic_error at the first broken rule and shows nothing to the user.
  auto Require = [](bool condition, const char* what) {
    if (!condition) throw std::logic_error(std::string("tag library invariant broken: ") + what);
  };
  Require(Strings_.size() % 2 == 0, "the string list holds pairs");
  Require(Root_.IsMenu() && !Root_.Parent(), "the root is a menu without parent");
  std::set<int> named;
  const std::function<void(const TUserTagNode&)> check = [&](const TUserTagNode& n) {
    for (int i = 0; i < n.Count(); ++i) {
      const TUserTagNode& c = n.Child(i);
      Require(c.Parent() == &n, "a node's parent holds it");
      Require(c.Data() >= 0, "data is 0 or a tag number");
      if (c.IsMenu()) {
        Require(c.Level() <= MaxMenuLevels, "menus lie no deeper than the section levels");
      } else {
        // Tag numbers run from 1 to the number of pairs, and the next check keeps each one
        // distinct.
        Require(c.Data() <= Strings_.size() / 2, "a tag names a pair of the list");
        Require(named.insert(c.Data()).second, "no two tags name one pair");
        Require(c.Count() == 0, "a tag holds no entries");
      }
      check(c);
    }
  };
  check(Root_);
  // Pairs left behind by Delete stay in the list and must be empty.
  for (int k = 1; k <= Strings_.size() / 2; ++k)
    Require(named.count(k) || (Strings_[2 * k - 2].isEmpty() && Strings_[2 * k - 1].isEmpty()),
            "a pair no tag names is empty");
}

}  // namespace vesnor
