#pragma once

#include "authoring/picture_composer.h"
#include "studiowindow/photo_preview.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Makes the scene's preview off the window thread: the 16-colour picture the
// build makes of a photo, its crop and its markers, stretched as the scene
// window shows it. A photo is read once; each change of crop or markers then
// gives a quick picture at once (the photo's own sixteen colours, a few
// milliseconds) and, once the changes pause, the exact one, which the build
// would make (its quantizer takes some hundred milliseconds). Only the
// newest request is worked on; older ones are dropped.
class PreviewRenderer : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultSettleDelay = 150; // ms without a change before the exact picture

    // `quantize`: the build's quantizer (libimagequant when unset).
    explicit PreviewRenderer(Quantizer quantize = {}, QObject *parent = nullptr);
    ~PreviewRenderer() override;

    // The photo the requests are of; read on the worker unless it is the
    // one read already.
    void setPhoto(const QString &path);
    // A preview of `crop` (photo pixels) with badges at `positions` (picture
    // units); returns the request's number, which its pictures carry.
    int request(const QRectF &crop, const QVector<QPoint> &positions);
    void setSettleDelay(int milliseconds);

signals:
    // The photo was read (`error` empty) or not: its small copy for the crop
    // frame and its size as shown.
    void photoLoaded(const QString &path, const QImage &view, QSize size, const QString &error);
    // A picture of request `number`: 618 x 315 as the scene window shows it;
    // `exact` when it is the build's own.
    void previewReady(int number, const QImage &shown, bool exact);

private:
    struct Request {
        int number = 0;
        QRectF crop;
        QVector<QPoint> positions;
    };
    void work();
    QImage render(const Request &request, const Quantizer &quantize, QVector<QRgb> *palette) const;

    Quantizer quantize_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    QString wantedPhoto_;
    std::shared_ptr<const LoadedPhoto> photo_; // worker only
    QVector<QRgb> palette_;                     // worker only: the quick pictures' colours
    Request pending_;
    bool hasPending_ = false;
    int lastNumber_ = 0;
    int settleDelay_ = kDefaultSettleDelay;
    std::thread worker_;
};
