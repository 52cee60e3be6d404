/*
 * Steps shared by markup commands: making sure a project document has a name, turning a file into
 * a link from the document, and asking for an image.
 */
#include "markup/CommandSteps.h"

#include "markup/MarkupTexts.h"
#include "platform/Prompter.h"
#include "project/ProjectPaths.h"
#include "project/RootDir.h"

namespace vesnor {

bool NamedIfInProject(TMarkupContext& context) {
  TMarkupWindow& window = context.Window;
  if (!window.InProject() || !window.FileName().isEmpty()) return true;
  // The result of SaveFirst alone is not trusted; the file name is checked again after the save
  // step.
  return window.SaveFirst() && !window.FileName().isEmpty();
}

QString LinkToFile(TMarkupContext& context, const QString& fullName) {
  if (context.Window.InProject()) return context.Project.MakeLink(fullName, context.Window.FileName());
  return FileUrl(fullName);
}

QString ChooseImage(TMarkupContext& context) {
  const QStringList names =
      context.Prompter.OpenDialog({QString(), markuptexts::ImageFilter, context.Project.ImagesDirectory(), QString()});
  return names.isEmpty() ? QString() : names.first();
}

}  // namespace vesnor
