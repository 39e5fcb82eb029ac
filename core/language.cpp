/*
 * Resolves message ids to texts. The current language module is held in a function-local
 * shared_ptr, and ids are found in the id-sorted message table by binary search. LoadStr hands the
 * German text to the module when one is set. TTranslationModule loads .qm files for a language
 * code, asks its translators in file-name order, and installs them into the application at most
 * once, removing them again on destruction.
 */
#include "core/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <algorithm>

#include "platform/rtl/folders.h"

namespace {

std::shared_ptr<const TLanguageModule>& currentModule()
{
    static std::shared_ptr<const TLanguageModule> module;
    return module;
}

// lower_bound requires the table to be sorted by id. An id in a gap, or past the end, gives null.
const TMessageEntry* findEntry(int id)
{
    const auto table = MessageTable();
    const auto it =
        std::lower_bound(table.begin(), table.end(), id, [](const TMessageEntry& e, int v) { return e.Id < v; });
    return it != table.end() && it->Id == id ? &*it : nullptr;
}

}  // namespace

TLanguageModule::~TLanguageModule() = default;

void SetLanguageModule(std::shared_ptr<const TLanguageModule> module)
{
    currentModule() = std::move(module);
}

std::shared_ptr<const TLanguageModule> LanguageModule()
{
    return currentModule();
}

QString GermanMessage(int id)
{
    const TMessageEntry* e = findEntry(id);
    return e ? QString::fromUtf8(e->Text) : QString();
}

QString LoadStr(int id)
{
    const TMessageEntry* e = findEntry(id);
    if (!e)
        return QString();
    const QString german = QString::fromUtf8(e->Text);
    // The module's answer is returned even when empty; there is no fallback to German.
    if (const auto& module = currentModule())
        return module->Text(id, german);
    return german;
}

TTranslationModule::~TTranslationModule()
{
    // Translators are removed only if they were installed and the application still exists.
    if (installed_ && QCoreApplication::instance())
        for (const auto& t : translators_)
            QCoreApplication::removeTranslator(t.get());
}

std::shared_ptr<TTranslationModule> TTranslationModule::Load(const QString& folder, const QString& code)
{
    // Created with new because the constructor is private.
    std::shared_ptr<TTranslationModule> module(new TTranslationModule);
    const QDir dir(folder);
    // Files come sorted by name, and that order is the lookup order in Text.
    const QStringList names = dir.entryList({QStringLiteral("*_%1.qm").arg(code)}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        auto translator = std::make_unique<QTranslator>();
        const QString fn = dir.filePath(name);
        // A file that fails to load is skipped without a message.
        if (!translator->load(fn))
            continue;
        module->translators_.push_back(std::move(translator));
        module->files_.append(fn);
    }
    if (module->translators_.empty())
        return nullptr;
    return module;
}

QString TTranslationModule::Text(int id, const QString& german) const
{
    const QByteArray source = german.toUtf8();
    const QByteArray disambiguation = QByteArray::number(id);
    for (const auto& t : translators_) {
        // The first non-empty translation wins, so an earlier file shadows later ones for the same
        // id.
        const QString s = t->translate("language", source.constData(), disambiguation.constData());
        if (!s.isEmpty())
            return s;
    }
    return QString();
}

void TTranslationModule::InstallTranslators()
{
    // Guards against a second install and against running before the application exists.
    if (installed_ || !QCoreApplication::instance())
        return;
    for (const auto& t : translators_)
        QCoreApplication::installTranslator(t.get());
    installed_ = true;
}

QString LanguageFolder()
{
    return ProgramFile(QStringLiteral("lang"));
}

std::shared_ptr<TTranslationModule> ReplaceResourceInstance(std::shared_ptr<TTranslationModule> module)
{
    // A null module is passed through, and the current module stays as it is.
    if (!module)
        return nullptr;
    module->InstallTranslators();
    SetLanguageModule(module);
    return module;
}

bool ActivateLanguage(const QString& code)
{
    // Loads and activates in one step; a missing folder or code simply yields false.
    return ReplaceResourceInstance(TTranslationModule::Load(LanguageFolder(), code)) != nullptr;
}
