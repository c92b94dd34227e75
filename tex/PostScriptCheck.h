#pragma once
// What to tell the user about the PostScript dvips made, when the document's
// figures were set for another driver (graphicx's driver option, or the
// class's): dvips follows none of that driver's \special.  Scaling and
// rotation are lost, and a figure it cannot place (PNG, JPEG, PDF under
// dvipdfmx) leaves a clipped picture with no bounding box behind, at which
// a PostScript interpreter stops ("/undefined in llx"): the viewer shows an
// error and an empty page, the text of the pages too is gone.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>
#include <string_view>

// Whether the PostScript holds a picture dvips began with clipping and no
// bounding box.  Read a piece at a time; nothing when the file cannot be
// read, passes the bound, or `stop` is set while it is read.
std::optional<bool> postScriptHasUnboundedClip(const QString& psPath, const std::atomic<bool>* stop = nullptr,
                                               qint64 bound = qint64(1) << 30);

struct PostScriptNotice {
    QString text;             // empty: nothing to tell
    bool cannotShow = false;  // the viewer is not started on it
};
// From the log (which names the graphics driver), dvips's output (which
// complains of each \special it did not follow) and whether the PostScript
// holds a picture no interpreter can draw.
PostScriptNotice postScriptNotice(std::string_view logBytes, const QByteArray& dvipsOutput, bool unboundedClip);
