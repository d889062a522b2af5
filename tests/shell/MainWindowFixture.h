#pragma once

#include "ScreenFixture.h"
#include "shell/TFormData.h"
#include "ui/AppState.h"

#include <QTemporaryDir>

// A fresh database for a main window (whose status bar runs the clock), without the splash, its
// settings file in a folder of its own, every message recorded.
struct MainWindowFixture : ScreenFixture
{
    using ScreenFixture::ScreenFixture;

    QTemporaryDir dir;
    TFormData formData;

    void SetUp() override
    {
        qputenv("TALVORO_NO_SPLASH", "1");
        ScreenFixture::SetUp();
        IniName = dir.filePath(QStringLiteral("System_Control.ini"));
    }
};
