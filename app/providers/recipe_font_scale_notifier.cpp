/*
 * Keeps one number in memory and in the store, publishing it before the write and handing the
 * write's result to the caller.
 */
#include "providers/recipe_font_scale_notifier.h"

#include "providers/preference_reader.h"

#include <QDebug>

#include <algorithm>

namespace quillmere {
namespace {

const QString kFontScaleKey = QStringLiteral("recipe_font_scale");

} // namespace

RecipeFontScaleNotifier::RecipeFontScaleNotifier(PreferenceStore& store)
    // Taken as stored: only values set through the notifier are clamped.
    : m_store(store), m_state(PreferenceReader::single(store, kFontScaleKey, 1.0, "RecipeFontScale"))
{
}

PreferenceWriteResult RecipeFontScaleNotifier::setScale(double scale)
{
    // 2.0 becomes 1.6 and 0.5 becomes 0.8; the clamped number is both published and written, so
    // the two agree after a good write.
    const double clamped = std::clamp(scale, minScale, maxScale);
    m_state.set(clamped);
    const PreferenceWriteResult result = m_store.write(PreferenceChange::set(kFontScaleKey, clamped));
    if (!result.ok)
        qDebug().noquote() << "[RecipeFontScale] Not saved, kept for this launch:" << result.error;
    return result;
}

} // namespace quillmere
