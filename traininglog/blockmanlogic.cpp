/*
 * Builds the block manager's filter list from the sport and form datasets, turns an entry's key
 * back into a filter text, and files units in a block. BlockFilterEntries walks both datasets with
 * walk, which returns each dataset to its row, and packs a form's id into a negative key that
 * BlockFilterText unpacks. AddUnitsToBlock locates each id and hands that row to FileUnitInBlock.
 */
#include "traininglog/blockmanlogic.h"

#include "core/language.h"
#include "core/messageids.h"
#include "platform/db/dataset.h"
#include "platform/vcl/dbctrls.h"

namespace {

// Walks a lookup dataset from its first row and returns it to the row it stood on.
template <class F>
void walk(TDataSet& ds, F&& each)
{
    // An inactive dataset adds no entries, so its heading stands alone in the list.
    if (!ds.Active())
        return;
    const TBookmark mark = ds.GetBookmark();
    ds.DisableControls();
    try {
        for (ds.First(); !ds.Eof(); ds.Next())
            each();
        // The saved row may have been deleted, or the bookmark may be null for an empty dataset;
        // then the dataset stays where the loop ended.
        if (!mark.IsNull() && ds.BookmarkValid(mark))
            ds.GotoBookmark(mark);
    } catch (...) {
        ds.EnableControls();
        throw;
    }
    ds.EnableControls();
}

}  // namespace

QImage BlockFilterPicture(const QByteArray& blob)
{
    if (blob.isEmpty())
        return {};
    QImage img = BlobToImage(blob);
    if (img.isNull())
        return {};
    img = img.convertToFormat(QImage::Format_ARGB32);
    // Every pixel whose RGB is pure white becomes 0, transparent black, whatever its alpha was;
    // the ARGB32 conversion lets each scan line be read as an array of QRgb.
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu)
                line[x] = 0;
    }
    return img;
}

QList<TBlockFilterEntry> BlockFilterEntries(TDataSet& sportart, TDataSet& form)
{
    QList<TBlockFilterEntry> entries;
    auto heading = [&entries](int id) { entries.append({LoadStr(id), QImage(), -1, 0}); };
    heading(msg::AllNode);
    heading(msg::SportsHeading);
    walk(sportart, [&] {
        entries.append({sportart.FieldByName(QStringLiteral("Spo_Name"))->AsString(),
                        BlockFilterPicture(sportart.FieldByName(QStringLiteral("Spo_Image"))->AsBytes()),
                        sportart.FieldByName(QStringLiteral("Spo_Id"))->AsInteger(), 2});
    });
    heading(msg::FormsHeading);
    walk(form, [&] {
        // Form id 3 gets key -4, which BlockFilterText(-4) turns back into "[trb_Form] = 3"; form
        // id 0 gets -1, the same key as the headings.
        entries.append({form.FieldByName(QStringLiteral("For_Form"))->AsString(),
                        BlockFilterPicture(form.FieldByName(QStringLiteral("For_Image"))->AsBytes()),
                        -form.FieldByName(QStringLiteral("For_Id"))->AsInteger() - 1, 1});
    });
    return entries;
}

QString BlockFilterText(int key)
{
    if (key < 0)
        return QStringLiteral("[trb_Form] = ") + QString::number(-(key + 1));
    return QStringLiteral("[trb_Sportart] = ") + QString::number(key);
}

void FileUnitInBlock(TDataSet& daten, int blockId)
{
    daten.Edit();
    try {
        daten.FieldByName(QStringLiteral("trainingsblock"))->SetAsInteger(blockId);
        daten.Post();
    } catch (...) {
        // A refused block (one deleted meanwhile) leaves the unit in the block it had.
        daten.Cancel();
        throw;
    }
}

int AddUnitsToBlock(TDataSet& daten, const QStringList& ids, int blockId)
{
    int filed = 0;
    for (const QString& id : ids) {
        bool number = false;
        const int datId = id.toInt(&number);
        // An exception from FileUnitInBlock ends the loop: the units filed before it stay filed
        // and no count is returned.
        if (!number || !daten.Locate(QStringLiteral("dat_id"), datId))
            continue;
        FileUnitInBlock(daten, blockId);
        ++filed;
    }
    return filed;
}
