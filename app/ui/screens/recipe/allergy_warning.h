#pragma once

#include "data/allergen.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace quillmere {

class DismissedAllergyWarningsNotifier;
class SettingsNotifier;

// The warning below the recipe's information when its ingredients hold allergens the user
// avoids. Names and notes of every ingredient row are read (the editor moves a bracketed
// "(peanut)" into the notes). Closing it asks whether to silence it for the recipe for good;
// silencing stores the allergens the user avoids now, and the warning stays away only while
// every allergen found is among them, so an allergen chosen later shows it again. Card and
// question cross-fade over 300 ms. Watches the settings and the silenced recipes. Owned by the
// recipe screen; the notifiers belong to the application context; GUI thread.
class AllergyWarning final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllergyWarning)

public:
    // One ingredient row as stored: its name and notes.
    struct IngredientText {
        QString name;
        QString notes;
    };

    enum class Face { nothing, card, prompt };
    static constexpr int kCrossFadeMs = 300;

    AllergyWarning(SettingsNotifier& settings, DismissedAllergyWarningsNotifier& dismissed, QString recipeId,
        QList<IngredientText> ingredients, QWidget* parent = nullptr);

    // The avoided allergens found, by key, ordered by the first row that brings each, then by the
    // allergen order.
    static QStringList foundAllergens(const QList<IngredientText>& ingredients, const QList<Allergen>& avoided);

    Face face() const { return m_face; }
    QStringList found() const { return m_found; }
    // The line listing the allergens ("May contain: Milk, Eggs").
    QString containsLine() const;
    QPushButton* dismissButton() const { return m_dismiss; }
    QPushButton* manageButton() const { return m_manage; }
    QPushButton* noButton() const { return m_no; }
    QPushButton* yesButton() const { return m_yes; }
    bool isCrossFading() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void evaluate();
    void switchTo(Face face);
    void dismissForNow();
    void silence();
    void manageSettings();

    SettingsNotifier& m_settings;
    DismissedAllergyWarningsNotifier& m_dismissed;
    QString m_recipeId;
    QList<IngredientText> m_ingredients;
    bool m_hiddenForNow = false;
    bool m_showDisablePrompt = false;
    Face m_face = Face::nothing;
    QStringList m_found;
    QWidget* m_card = nullptr;
    QWidget* m_prompt = nullptr;
    QLabel* m_contains = nullptr;
    QPushButton* m_dismiss = nullptr;
    QPushButton* m_manage = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_yes = nullptr;
    QVariantAnimation* m_fade = nullptr;
    QPixmap m_fadeFrom; // the face being left, drawn fading out under the new one
    double m_fadeProgress = 1.0;
};

} // namespace quillmere
