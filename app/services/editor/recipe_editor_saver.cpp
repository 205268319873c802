#include "services/editor/recipe_editor_saver.h"

#include <QDir>

namespace quillmere {

RecipeEditorSaver::RecipeEditorSaver(Parts parts) : m_parts(std::move(parts))
{
}

QString RecipeEditorSaver::imagesFolder() const
{
    return QDir(m_parts.documentsPath).filePath(QStringLiteral("images"));
}

QCoro::Task<RecipeSaveResult> RecipeEditorSaver::save(EditorContent content)
{
    RecipeSaveResult result;
    result.stepPhotoServerKeys = content.stepPhotoServerKeys;
    result.errorText = QStringLiteral("Saving is not available yet.");
    co_return result;
}

} // namespace quillmere
