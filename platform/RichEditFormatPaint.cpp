// The paint.  A line of many spans keeps its colours out of its layout (see
// applyLayout): the paint hands the layout's draw the colours of the lines
// it shows, as the plain-text editor hands it the selections, and the glyphs
// come out in their colours without the line being laid out again.
#include "platform/RichEdit.h"

#include "platform/RichEditImpl.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

void TRichEdit::paintEvent(QPaintEvent* event)
{
    d->applyWaitingFormats(true, event->rect());
    if (!d->paintWithDrawnColours(event)) QPlainTextEdit::paintEvent(event);
}

bool TRichEdit::Impl::paintWithDrawnColours(QPaintEvent* event)
{
    const QRect exposed = event->rect();
    const QPointF start = q->contentOffset();
    // Whether a line that draws its colours shows in the exposed area.
    bool any = false;
    {
        QPointF offset = start;
        for (QTextBlock block = q->firstVisibleBlock(); block.isValid() && !any; block = block.next()) {
            const QRectF r = q->blockBoundingRect(block).translated(offset);
            if (block.isVisible() && r.bottom() >= exposed.top() && r.top() <= exposed.bottom() &&
                block.blockNumber() < int(lines.size()))
                any = drawsColours(block.blockNumber());
            offset.ry() += r.height();
            if (offset.y() > exposed.bottom()) break;
        }
    }
    if (!any) return false;

    // The plain-text editor's own paint, block by block, with the drawn
    // colours put before the selections, which are drawn over them.
    QPainter painter(q->viewport());
    QPointF offset = start;
    const bool editable = !q->isReadOnly();
    const qreal maximumWidth = doc->documentLayout()->documentSize().width();
    painter.setBrushOrigin(offset);
    QRect viewportRect = q->viewport()->rect();
    viewportRect.setWidth(std::max(viewportRect.width(), int(std::ceil(maximumWidth))));
    const QAbstractTextDocumentLayout::PaintContext context = q->getPaintContext();
    painter.setPen(context.palette.text().color());

    QTextBlock block = q->firstVisibleBlock();
    while (block.isValid()) {
        const QRectF r = q->blockBoundingRect(block).translated(offset);
        QTextLayout* layout = block.layout();
        if (!block.isVisible()) {
            offset.ry() += r.height();
            block = block.next();
            continue;
        }
        if (r.bottom() >= exposed.top() && r.top() <= exposed.bottom()) {
            const QBrush background = block.blockFormat().background();
            if (background != Qt::NoBrush) {
                QRectF contents = r;
                contents.setWidth(std::max(r.width(), maximumWidth));
                painter.fillRect(contents, background);
            }
            const int blockStart = block.position();
            const int blockLength = block.length();
            QList<QTextLayout::FormatRange> selections;
            for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
                const int selStart = range.cursor.selectionStart() - blockStart;
                const int selEnd = range.cursor.selectionEnd() - blockStart;
                if (selStart < blockLength && selEnd > 0 && selEnd > selStart) {
                    selections.append({selStart, selEnd - selStart, range.format});
                } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                           block.contains(range.cursor.position())) {
                    const QTextLine l = layout->lineForTextPosition(range.cursor.position() - blockStart);
                    int length = l.textLength();
                    if (l.textStart() + length == blockLength - 1) ++length;  // the line break
                    selections.append({l.textStart(), length, range.format});
                }
            }
            const bool drawCursor = (editable || (q->textInteractionFlags() & Qt::TextSelectableByKeyboard)) &&
                                    context.cursorPosition >= blockStart &&
                                    context.cursorPosition < blockStart + blockLength;
            const int line = block.blockNumber();
            if (line < int(lines.size()) && drawsColours(line)) {
                // Line by line, each with the colours it shows: the draw
                // goes through the lines in its clip once per range it is
                // handed, and joins the ranges' areas into one clip.
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine l = layout->lineAt(i);
                    const qreal top = std::floor(r.top() + l.y());
                    const qreal bottom = i + 1 < layout->lineCount() ? std::floor(r.top() + layout->lineAt(i + 1).y())
                                                                     : std::ceil(r.top() + l.y() + l.height());
                    if (bottom <= exposed.top()) continue;
                    if (top > exposed.bottom()) break;
                    const QRectF band = QRectF(exposed).intersected(QRectF(exposed.left(), top, exposed.width(), bottom - top));
                    if (band.isEmpty()) continue;
                    QList<QTextLayout::FormatRange> shown =
                        drawnColours(line, block, l.textStart(), l.textStart() + l.textLength());
                    shown.append(selections);
                    painter.save();
                    painter.setClipRect(band, Qt::IntersectClip);
                    layout->draw(&painter, offset, shown, band);
                    painter.restore();
                }
            } else {
                layout->draw(&painter, offset, selections, exposed);
            }
            if (drawCursor || (editable && context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())) {
                int at = context.cursorPosition;
                if (at < -1)
                    at = layout->preeditAreaPosition() - (at + 2);
                else
                    at -= blockStart;
                layout->drawCursor(&painter, offset, at, q->cursorWidth());
            }
        }
        offset.ry() += r.height();
        if (offset.y() > viewportRect.height()) break;
        block = block.next();
    }
    if (q->backgroundVisible() && !block.isValid() && offset.y() <= exposed.bottom() &&
        (q->centerOnScroll() || q->verticalScrollBar()->maximum() == q->verticalScrollBar()->minimum()))
        painter.fillRect(QRect(QPoint(exposed.left(), int(offset.y())), exposed.bottomRight()),
                         q->palette().window());
    return true;
}
