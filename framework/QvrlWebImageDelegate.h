#pragma once
// Told when the download that a web image waited for has finished and its picture is loading.

namespace QuorvelLib {

class QvrlWebImage;

class QvrlWebImageDelegate {
public:
    virtual ~QvrlWebImageDelegate() = default;
    virtual void onWebImageDownloaded(QvrlWebImage* image) = 0;
};

}  // namespace QuorvelLib
