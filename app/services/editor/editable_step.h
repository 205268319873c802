#pragma once

#include <QString>

#include <optional>

#include "database/schema_rows.h"

namespace quillmere {

// One row of the editor's step list: a step or a section heading. A row loaded from a stored
// recipe keeps that row out of sight, so that a save writes back what the editor does not show
// (its duration and its notes). The id only identifies the row while the recipe is edited.
// Plain value, UI thread.
class EditableStep {
public:
    EditableStep() = default;
    EditableStep(QString id, QString text, std::optional<QString> imagePath = {}, bool isHeader = false)
        : id(std::move(id)), text(std::move(text)), imagePath(std::move(imagePath)), isHeader(isHeader)
    {
    }
    static EditableStep fromStored(const Step& row);

    const std::optional<Step>& storedRow() const { return m_stored; }
    // Hands the stored row of another row on to this one (the text mode rebuilds rows).
    void keepStoredRowOf(const EditableStep& other) { m_stored = other.m_stored; }

    QString id;
    QString text;
    std::optional<QString> imagePath;
    bool isHeader = false;

private:
    std::optional<Step> m_stored;
};

} // namespace quillmere
