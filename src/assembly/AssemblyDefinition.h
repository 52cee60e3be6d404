#pragma once
// Assembly definitions as the project file P<n>.INI keeps them: section
// "Definitions" lists the names in order (one key each, empty values), and
// each definition has a section of its own name holding its seven fields.
// Names are stored through the profile layer's name functions, so any name
// the user types is kept; names that would fall on one of the project
// file's own sections, or on another definition's section, are refused.

#include <QString>
#include <QStringList>

#include <optional>

namespace vesnor {

class TProfileDocument;

namespace assemblykeys {
inline const QString Definitions = QStringLiteral("Definitions");
inline const QString Header = QStringLiteral("Header");
inline const QString Directory = QStringLiteral("Directory");
inline const QString From = QStringLiteral("From");
inline const QString Extension = QStringLiteral("Extension");
inline const QString To = QStringLiteral("To");
inline const QString Tail = QStringLiteral("Tail");
inline const QString Target = QStringLiteral("Target");
}  // namespace assemblykeys

// The fields of one definition, each shown in one edit of the dialog.
struct TAssemblyDefinition {
  QString Header;     // full path of the header file, empty for none
  QString Directory;  // full path of the directory holding the body files
  QString From;       // first body file, without extension
  QString Extension;  // of the body files, without the dot
  QString To;         // last body file, without extension
  QString Tail;       // full path of the tail file, empty for none
  QString Target;     // "Project_Root:\" + the page's path below the root

  // What a definition's absent keys read as.
  static TAssemblyDefinition Stored();
  // What a new definition starts with: nothing but the target's root.
  static TAssemblyDefinition Empty();
  bool operator==(const TAssemblyDefinition&) const = default;
};

// The definitions of one project file. Each change reads the file, changes
// it and writes it once, so what others write there meanwhile (the page
// lists) stays.
class TDefinitionStore {
 public:
  explicit TDefinitionStore(QString projectFile);
  const QString& FileName() const { return FileName_; }

  // The names of section "Definitions", in order.
  QStringList Names() const;
  // A definition's fields; absent keys give TAssemblyDefinition::Stored().
  TAssemblyDefinition Read(const QString& name) const;
  // Writes the seven fields into the definition's section.
  void Write(const QString& name, const TAssemblyDefinition& definition);
  // A new definition: the list as given (ending in name) and its fields, in
  // one write; a section left under that name before is replaced.
  void Add(const QStringList& names, const QString& name, const TAssemblyDefinition& definition);
  // The list as given (holding newName in place of oldName), and the fields
  // stored under oldName moved to newName's section, in one write.
  void Rename(const QStringList& names, const QString& oldName, const QString& newName);

  // Why name cannot be a definition of a list holding names (the entry at
  // index except, the one being renamed, aside); nullopt when it can.
  static std::optional<QString> NameProblem(const QStringList& names, const QString& name, int except = -1);
  // Whether name falls on one of the project file's own sections.
  static bool Reserved(const QString& name);

 private:
  // Rewrites "Definitions" to list exactly these names, in order.
  static void SaveDefinitions(TProfileDocument& file, const QStringList& names);
  static TAssemblyDefinition ReadFields(const TProfileDocument& file, const QString& name);
  static void WriteFields(TProfileDocument& file, const QString& name, const TAssemblyDefinition& definition);

  QString FileName_;
};

}  // namespace vesnor
