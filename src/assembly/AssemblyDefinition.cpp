/*
 * Keeps a project's assembly definitions in its profile file. Each public change opens a
 * TProfileDocument on FileName_, edits it through the private static helpers and saves it once.
 * ReadFields falls back on the Stored() values key by key. Reserved keeps the file's own sections
 * from being erased or overwritten. NameProblem compares names by SectionKey, so two spellings
 * that reach the same section clash.
 */
#include "assembly/AssemblyDefinition.h"

#include "assembly/AssemblyTexts.h"
#include "platform/ProfileFile.h"
#include "project/ProjectKeys.h"

#include <QRegularExpression>

namespace vesnor {

namespace keys = assemblykeys;

namespace {

// The key under which the file finds a definition's section.
QString SectionKey(const QString& name) { return TProfileDocument::MatchKey(TProfileDocument::StoredSection(name)); }

}  // namespace

TAssemblyDefinition TAssemblyDefinition::Stored() {
  const QString& none = projectkeys::None;
  return {none, none, none, QStringLiteral("cmp"), none, none, projectkeys::ProjectRootPrefix};
}

// Fields not set here stay empty QStrings, unlike Stored(), where most fields read as
// projectkeys::None.
TAssemblyDefinition TAssemblyDefinition::Empty() {
  TAssemblyDefinition d;
  d.Target = projectkeys::ProjectRootPrefix;
  return d;
}

TDefinitionStore::TDefinitionStore(QString projectFile) : FileName_(std::move(projectFile)) {}

QStringList TDefinitionStore::Names() const { return TProfileDocument(FileName_).ReadNames(keys::Definitions); }

// A new document is opened on every call, so the result reflects the file as it is on disk now.
TAssemblyDefinition TDefinitionStore::Read(const QString& name) const {
  return ReadFields(TProfileDocument(FileName_), name);
}

// Each key is read from name's stored section, with the matching Stored() field as its default, so
// a section that is missing entirely reads as Stored() itself.
TAssemblyDefinition TDefinitionStore::ReadFields(const TProfileDocument& file, const QString& name) {
  const QString section = TProfileDocument::StoredSection(name);
  const TAssemblyDefinition d = TAssemblyDefinition::Stored();
  return {file.ReadString(section, keys::Header, d.Header), file.ReadString(section, keys::Directory, d.Directory),
          file.ReadString(section, keys::From, d.From),     file.ReadString(section, keys::Extension, d.Extension),
          file.ReadString(section, keys::To, d.To),         file.ReadString(section, keys::Tail, d.Tail),
          file.ReadString(section, keys::Target, d.Target)};
}

void TDefinitionStore::WriteFields(TProfileDocument& file, const QString& name, const TAssemblyDefinition& d) {
  // A list edited by hand may name one of the file's own sections: its
  // entries are not written over with a definition's fields.
  if (Reserved(name)) return;
  const QString section = TProfileDocument::StoredSection(name);
  file.WriteString(section, keys::Header, d.Header);
  file.WriteString(section, keys::Directory, d.Directory);
  file.WriteString(section, keys::From, d.From);
  file.WriteString(section, keys::Extension, d.Extension);
  file.WriteString(section, keys::To, d.To);
  file.WriteString(section, keys::Tail, d.Tail);
  file.WriteString(section, keys::Target, d.Target);
}

// The Definitions list is left as it is; for a Reserved name nothing is written, but the file is
// still saved.
void TDefinitionStore::Write(const QString& name, const TAssemblyDefinition& definition) {
  TProfileDocument file(FileName_);
  WriteFields(file, name, definition);
  file.Save();
}

void TDefinitionStore::SaveDefinitions(TProfileDocument& file, const QStringList& names) {
  file.WriteNames(keys::Definitions, names);
}

void TDefinitionStore::Add(const QStringList& names, const QString& name, const TAssemblyDefinition& definition) {
  TProfileDocument file(FileName_);
  SaveDefinitions(file, names);
  // Erasing first drops any key a former definition of this name left behind; a reserved name's
  // section is spared, and WriteFields writes nothing to it either.
  if (!Reserved(name)) file.EraseSection(TProfileDocument::StoredSection(name));
  WriteFields(file, name, definition);
  file.Save();
}

void TDefinitionStore::Rename(const QStringList& names, const QString& oldName, const QString& newName) {
  TProfileDocument file(FileName_);
  SaveDefinitions(file, names);
  const QString oldSection = TProfileDocument::StoredSection(oldName);
  // moved is false for a reserved old name or an absent section; then only the list changes, and
  // any section under newName is still erased.
  const bool moved = !Reserved(oldName) && file.SectionExists(oldSection);
  // Read before the erase below; read afterwards, only Stored() defaults would be left to move.
  const TAssemblyDefinition fields = ReadFields(file, oldName);
  // The old name's section goes, so a new definition of that name starts
  // empty; whatever was left under the new name goes too.
  if (moved) file.EraseSection(oldSection);
  if (!Reserved(newName)) file.EraseSection(TProfileDocument::StoredSection(newName));
  if (moved) WriteFields(file, newName, fields);
  file.Save();
}

bool TDefinitionStore::Reserved(const QString& name) {
  static const QRegularExpression openFiles(QStringLiteral("^OpenProject[0-9]+Files$"),
                                            QRegularExpression::CaseInsensitiveOption);
  // Comparing by SectionKey catches any name that reaches one of these sections. The pattern is
  // then matched case-insensitively on the stored form, so "openproject3files" is reserved.
  const QString key = SectionKey(name);
  for (const QString& own : {keys::Definitions, projectkeys::AllHTML, projectkeys::NewHTML})
    if (key == SectionKey(own)) return true;
  return openFiles.match(TProfileDocument::StoredSection(name)).hasMatch();
}

std::optional<QString> TDefinitionStore::NameProblem(const QStringList& names, const QString& name, int except) {
  if (Reserved(name)) return assemblytexts::ReservedName(name);
  const QString key = SectionKey(name);
  for (int i = 0; i < names.size(); ++i)
    if (i != except && SectionKey(names[i]) == key) return assemblytexts::SameName(names[i]);
  return std::nullopt;
}

}  // namespace vesnor
