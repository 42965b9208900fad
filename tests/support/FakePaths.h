#pragma once

// File and folder choosers answered from queues (an empty queue cancels),
// recording what was asked.

#include "mapview/session/DesignSession.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace testsupport {

class FakePaths final : public veldrin::PathChooser
{
public:
    QString chooseOpenFile(const veldrin::FileRequest &request) override
    {
        openRequests.push_back(request);
        requests.push_back(request);
        return next(open);
    }
    QString chooseFolder(const veldrin::FileRequest &request) override
    {
        folderRequests.push_back(request);
        requests.push_back(request);
        return next(folder);
    }
    QString chooseSavePath(const veldrin::DesignLocation &current) override
    {
        saveSuggestions.push_back(current.title);
        return next(save);
    }

    std::deque<QString> open, save, folder;
    std::vector<veldrin::FileRequest> openRequests, folderRequests;
    std::vector<veldrin::FileRequest> requests;   // open and folder requests in order
    QStringList saveSuggestions;

private:
    static QString next(std::deque<QString> &q)
    {
        if (q.empty())
            return QString();
        QString s = q.front();
        q.pop_front();
        return s;
    }
};

} // namespace testsupport
