#pragma once

#include <QWidget>

#include "services/editor/editor_content.h"

class QLineEdit;
class QPlainTextEdit;

namespace quillmere {

class CategoryPicker;
class Clock;
class CoursePicker;
class CustomTaxonomyDao;
class EditorNutritionSection;
class IdStamps;
class ImagePickerClient;
class PhotoPickerBox;
class RatingSelector;
class TagPicker;
class TagsDao;

// What the details page draws on: the photo picker's services and the pickers' DAOs.
struct EditorDetailsServices {
    const ImagePickerClient& picker;
    const Clock& clock;
    TagsDao& tags;
    CustomTaxonomyDao& taxonomy;
    IdStamps& ids;
};

// The editor's details tab, in the order users fill it: photo, title, description, course,
// categories, tags, rating, servings and times, source, notes and nutrition. Every change is
// written into the page's content at once and announced; the page keeps nothing of its own.
// Owned by the recipe editor page; UI thread.
class EditorDetailsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorDetailsPage)

public:
    static constexpr int kMaxWidth = 820;

    EditorDetailsPage(EditorDetailsServices services, EditorContent& content, QWidget* parent = nullptr);

    void showNutrition();
    void setCalculating(bool calculating);

    PhotoPickerBox* photoPicker() const { return m_photo; }
    QLineEdit* titleField() const { return m_title; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    QLineEdit* servingsField() const { return m_servings; }
    QLineEdit* prepField() const { return m_prep; }
    QLineEdit* cookField() const { return m_cook; }
    QLineEdit* sourceField() const { return m_source; }
    QPlainTextEdit* notesField() const { return m_notes; }
    CoursePicker* coursePicker() const { return m_course; }
    CategoryPicker* categoryPicker() const { return m_categories; }
    TagPicker* tagPicker() const { return m_tagPicker; }
    RatingSelector* ratingSelector() const { return m_rating; }
    EditorNutritionSection* nutritionSection() const { return m_nutrition; }

signals:
    void edited();
    void calculateRequested();

private:
    QLineEdit* addLineField(const QString& label, const QString& hint, QString EditorContent::*field);
    void showPhoto();

    EditorContent& m_content;
    PhotoPickerBox* m_photo = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_description = nullptr;
    CoursePicker* m_course = nullptr;
    CategoryPicker* m_categories = nullptr;
    TagPicker* m_tagPicker = nullptr;
    RatingSelector* m_rating = nullptr;
    QLineEdit* m_servings = nullptr;
    QLineEdit* m_prep = nullptr;
    QLineEdit* m_cook = nullptr;
    QLineEdit* m_source = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    EditorNutritionSection* m_nutrition = nullptr;
};

} // namespace quillmere
