#include "scene/face_form.h"

TFaceForm::TFaceForm(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), context_(context)
{
    setObjectName(QStringLiteral("FaceForm"));
    setFixedSize(622, 443);
}
