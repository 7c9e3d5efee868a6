/*
 * Creates the shared object on first use and answers without waiting.
 */
#include "services/ads.h"

#include <QFuture>

Ads &Ads::instance()
{
    static Ads ads;
    return ads;
}

QFuture<bool> Ads::privacyOptionsRequired() const
{
    return QtFuture::makeReadyFuture(false);
}
