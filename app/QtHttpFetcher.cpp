#include "app/QtHttpFetcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace ob {

HttpFetcher::Response QtHttpFetcher::Get(const std::string& url, std::size_t maxBytes,
                                         const std::atomic<bool>& cancel, const Progress& progress) {
  Response response;
  if (!IsHttpAddress(url)) {
    response.error = QNetworkReply::ProtocolUnknownError;
    return response;
  }
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(QString::fromStdString(url), QUrl::StrictMode));
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(timeoutMs_);
  QNetworkReply* reply = manager.get(request);

  QEventLoop loop;
  QByteArray body;
  // Progress is told as the bytes arrive, against the length the reply announces (0 when it does
  // not): the network layer's own progress signal comes too seldom for a short reply to show any.
  auto tell = [&] {
    if (!progress || response.tooLarge) return;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    progress(body.size(), length > 0 ? length : 0);
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, tell);
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    if (response.tooLarge) return;
    body += reply->readAll();
    if (body.size() > static_cast<qsizetype>(maxBytes)) {
      response.tooLarge = true;
      reply->abort();
    }
    tell();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Cancellation comes from another thread as a plain flag, so it is polled.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (cancel.load()) {
      response.cancelled = true;
      reply->abort();
    }
  });
  poll.start(25);
  if (!reply->isFinished()) loop.exec();
  poll.stop();

  if (!response.tooLarge && reply->isOpen()) body += reply->readAll();
  response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError && response.status == 0) response.error = reply->error();
  if (response.cancelled || response.tooLarge) response.error = reply->error() ? reply->error() : -1;
  response.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
  delete reply;
  return response;
}

}  // namespace ob
