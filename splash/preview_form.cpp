#include "splash/preview_form.h"

TPreviewForm::TPreviewForm(AppContext &context, QWidget *parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(399, 307);
}
