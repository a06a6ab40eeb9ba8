// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "busintrospection.h"

#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>

namespace {

bool isMember(const QString &element)
{
    return element == QLatin1String("method") || element == QLatin1String("signal")
            || element == QLatin1String("property");
}

} // namespace

BusIntrospection::BusIntrospection(const QString &xml)
    : text(closeLeftOpen(xml))
{
    read();
}

// An interface's element ends at the first closing tag of an interface after
// it, however its members are closed.
QString BusIntrospection::withoutInterface(const QString &xml, const QString &interface)
{
    const int start = xml.indexOf(QStringLiteral("<interface name=\"%1\">").arg(interface));
    if (start < 0)
        return xml;
    const QString end = QStringLiteral("</interface>");
    const int ending = xml.indexOf(end, start);
    QString without = xml;
    return without.remove(start, ending < 0 ? xml.size() - start : ending + end.size() - start);
}

QString BusIntrospection::xml() const
{
    return text;
}

QStringList BusIntrospection::interfaceNames() const
{
    return names;
}

bool BusIntrospection::hasInterface(const QString &interface) const
{
    return interfaces.contains(interface);
}

bool BusIntrospection::hasMethod(const QString &interface, const QString &method) const
{
    return interfaces.value(interface).argumentTypes.contains(method);
}

QString BusIntrospection::argumentTypes(const QString &interface, const QString &method) const
{
    return interfaces.value(interface).argumentTypes.value(method);
}

QStringList BusIntrospection::properties(const QString &interface) const
{
    return interfaces.value(interface).propertyTypes.keys();
}

bool BusIntrospection::hasProperty(const QString &interface, const QString &property) const
{
    return interfaces.value(interface).propertyTypes.contains(property);
}

QString BusIntrospection::propertyType(const QString &interface, const QString &property) const
{
    return interfaces.value(interface).propertyTypes.value(property);
}

bool BusIntrospection::isWritable(const QString &interface, const QString &property) const
{
    return interfaces.value(interface).writable.contains(property);
}

// An interface holds methods, signals and properties, none of which holds
// another; an opening tag that breaks this closes what was left open, and a
// closing tag what is still open within its element.
QString BusIntrospection::closeLeftOpen(const QString &xml)
{
    static const QRegularExpression tag(
            QStringLiteral("<(/?)(node|interface|method|signal|property)\\b[^>]*?(/?)>"));
    QString repaired;
    QVector<QString> open;
    int copied = 0;
    QRegularExpressionMatchIterator tags = tag.globalMatch(xml);
    while (tags.hasNext()) {
        const QRegularExpressionMatch found = tags.next();
        const QString element = found.captured(2);
        repaired += xml.mid(copied, found.capturedStart() - copied);
        copied = found.capturedEnd();
        if (found.captured(1).isEmpty()) {
            while (!open.isEmpty() && element != QLatin1String("node")
                   && (isMember(open.last()) || open.last() == element))
                repaired += QStringLiteral("</%1>").arg(open.takeLast());
            if (found.captured(3).isEmpty())
                open.append(element);
        } else if (open.contains(element)) {
            while (open.last() != element)
                repaired += QStringLiteral("</%1>").arg(open.takeLast());
            open.removeLast();
        }
        repaired += found.captured(0);
    }
    return repaired + xml.mid(copied);
}

void BusIntrospection::read()
{
    // The interfaces stand side by side, as in the node that holds them.
    QXmlStreamReader reader(QLatin1String("<node>") + text + QLatin1String("</node>"));
    QString interface, method;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("method"))
            method.clear();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        const QString type = attributes.value(QLatin1String("type")).toString();
        Interface &described = interfaces[interface];
        if (reader.name() == QLatin1String("interface")) {
            interface = name;
            if (!interface.isEmpty() && !interfaces.contains(interface))
                names.append(interface);
            interfaces[interface];
        } else if (reader.name() == QLatin1String("method")) {
            method = name;
            described.argumentTypes[method];
        } else if (reader.name() == QLatin1String("arg") && !method.isEmpty()
                   && attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
            described.argumentTypes[method] += type;
        } else if (reader.name() == QLatin1String("property")) {
            described.propertyTypes[name] = type;
            if (attributes.value(QLatin1String("access")).contains(QLatin1String("write")))
                described.writable.insert(name);
        }
    }
    interfaces.remove(QString());
}
