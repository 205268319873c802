#include "ui/widgets/dialog_footer.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quillmere {

DialogFooter::DialogFooter(const QString& cancel, const QString& confirm, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    m_cancel = new QPushButton(cancel, this);
    m_cancel->setFlat(true);
    row->addWidget(m_cancel);
    m_confirm = new QPushButton(confirm, this);
    m_confirm->setDefault(true);
    row->addWidget(m_confirm);
}

} // namespace quillmere
