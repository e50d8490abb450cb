/*
 * Runs one worker thread that reads a photo and renders previews of crop-and-marker requests,
 * handing results to the object's own thread by queued calls. setPhoto and request only store
 * under lock_ and notify wake_; the worker wakes to load a newly wanted photo or to take the
 * single pending request. photo_ and palette_ are touched only by the worker, so it reads them
 * unlocked; the photo and request fields the window sets are read and written under lock_.
 */
#include "studiowindow/preview_renderer.h"

#include "authoring/scene_geometry.h"
#include "studio/installation_builder.h"

#include <chrono>
#include <exception>

// An unset quantizer falls back to ImageQuantQuantizer(); the member is initialised before the
// body starts the thread that reads it.
PreviewRenderer::PreviewRenderer(Quantizer quantize, QObject *parent)
    : QObject(parent), quantize_(quantize ? std::move(quantize) : ImageQuantQuantizer())
{
    // Started last, so every member the worker uses is already built.
    worker_ = std::thread([this] { work(); });
}

PreviewRenderer::~PreviewRenderer()
{
    {
        std::lock_guard guard(lock_);
        // Set under the lock so the worker's wait predicate sees it; join then waits for a render
        // already under way to end.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void PreviewRenderer::setPhoto(const QString &path)
{
    {
        std::lock_guard guard(lock_);
        wantedPhoto_ = path;
    }
    wake_.notify_all();
}

int PreviewRenderer::request(const QRectF &crop, const QVector<QPoint> &positions)
{
    int number;
    {
        std::lock_guard guard(lock_);
        // Numbers start at 1 and rise by one each call, so the window can discard pictures older
        // than one it already shows.
        number = ++lastNumber_;
        // Overwrites any request the worker has not yet taken: an overwritten number never gets a
        // picture.
        pending_ = {number, crop, positions};
        hasPending_ = true;
    }
    wake_.notify_all();
    return number;
}

void PreviewRenderer::setSettleDelay(int milliseconds)
{
    std::lock_guard guard(lock_);
    settleDelay_ = milliseconds;
}

QImage PreviewRenderer::render(const Request &request, const Quantizer &quantize, QVector<QRgb> *palette) const
{
    // Composes from the full-size photo, cut by the crop's pictureSource().
    const CropMapping mapping{request.crop};
    const IndexedPicture picture =
        ComposeScenePicture(SceneCanvas(photo_->full, mapping.pictureSource()), request.positions, quantize);
    if (palette)
        *palette = picture.palette;
    return ShownPicture(picture);
}

void PreviewRenderer::work()
{
    std::unique_lock guard(lock_);
    for (;;) {
        // Wakes for stop, for a wanted photo other than the loaded one, or for a pending request
        // once the wanted photo is the loaded one; a request for a photo still loading waits.
        wake_.wait(guard, [this] {
            return stop_ || (!wantedPhoto_.isEmpty() && (!photo_ || photo_->path != wantedPhoto_)) ||
                   (hasPending_ && photo_ && photo_->path == wantedPhoto_);
        });
        if (stop_)
            return;
        if (!photo_ || photo_->path != wantedPhoto_) {
            const QString path = wantedPhoto_;
            // Unlocked while decoding, so setPhoto and request do not block the window; a newer
            // setPhoto during the read is caught by the loop's next check.
            guard.unlock();
            auto loaded = std::make_shared<LoadedPhoto>(LoadPhoto(path));
            const QImage view = loaded->view;
            const QSize size = loaded->full.size();
            const QString error = loaded->error;
            // Only copies of the view, size and error go into the queued call, which emits on the
            // object's thread when its event loop reaches it.
            QMetaObject::invokeMethod(
                this, [this, path, view, size, error] { emit photoLoaded(path, view, size, error); }, Qt::QueuedConnection);
            guard.lock();
            // Kept even when unreadable, so the same path is not read again; the null check below
            // then drops its requests.
            photo_ = loaded;
            palette_ = loaded->palette;
            continue;
        }
        if (photo_->isNull()) {
            hasPending_ = false;
            continue;
        }
        const Request request = pending_;
        hasPending_ = false;
        const int settle = settleDelay_;
        const QVector<QRgb> palette = palette_;
        guard.unlock();

        // The quick picture, at once.
        try {
            // The quick picture maps onto the last palette known for this photo and ignores the
            // palette the composer passes.
            const QImage quick = render(request, [&](const QImage &p, const QVector<QRgb> &) { return RemapToPalette(p, palette); },
                                        nullptr);
            QMetaObject::invokeMethod(
                this, [this, n = request.number, quick] { emit previewReady(n, quick, false); }, Qt::QueuedConnection);
        } catch (const std::exception &) {
        }

        // The exact one once the changes pause, unless a newer request came.
        guard.lock();
        // With a predicate, wait_for returns true when a newer request or stop arrives within the
        // delay; the loop then starts over without making the exact picture.
        if (wake_.wait_for(guard, std::chrono::milliseconds(settle), [this] { return stop_ || hasPending_; }))
            continue;
        guard.unlock();
        QVector<QRgb> exactPalette;
        QImage exact;
        try {
            exact = render(request, quantize_, &exactPalette);
        } catch (const std::exception &) {
        }
        guard.lock();
        // A render that threw leaves exact null; a request that arrived during the render
        // supersedes it, so this exact picture is not sent.
        if (exact.isNull() || hasPending_)
            continue;
        // Later quick pictures use the exact picture's colours, so they look like the exact one
        // shown last.
        palette_ = exactPalette;
        QMetaObject::invokeMethod(
            this, [this, n = request.number, exact] { emit previewReady(n, exact, true); }, Qt::QueuedConnection);
    }
}
