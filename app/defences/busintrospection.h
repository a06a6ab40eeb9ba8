// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef BUSINTROSPECTION_H
#define BUSINTROSPECTION_H

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What an object on the bus says it offers, read from the interfaces of its
// D-Bus introspection data, as a virtual object gives them: each interface's
// methods, with the types of the arguments they take, and its properties,
// with their types and whether they can be set.
//
// The data is taken as well-formed where it is only a closing tag short: an
// element that introspection data never nests in one of its own kind closes
// the one left open, as the toolkit's bridge leaves one of its methods open
// in Qt 5.
class BusIntrospection
{
public:
    explicit BusIntrospection(const QString &xml = QString());

    // The data without one of its interfaces.
    static QString withoutInterface(const QString &xml, const QString &interface);

    // The data, well-formed.
    QString xml() const;

    // In the order the data gives them.
    QStringList interfaceNames() const;
    bool hasInterface(const QString &interface) const;
    bool hasMethod(const QString &interface, const QString &method) const;
    // The types of the arguments the method takes, as a D-Bus signature.
    QString argumentTypes(const QString &interface, const QString &method) const;
    QStringList properties(const QString &interface) const;
    bool hasProperty(const QString &interface, const QString &property) const;
    // As a D-Bus signature.
    QString propertyType(const QString &interface, const QString &property) const;
    bool isWritable(const QString &interface, const QString &property) const;

private:
    struct Interface
    {
        QHash<QString, QString> argumentTypes;
        QMap<QString, QString> propertyTypes;
        QSet<QString> writable;
    };

    static QString closeLeftOpen(const QString &xml);
    void read();

    QString text;
    QStringList names;
    QHash<QString, Interface> interfaces;
};

#endif // BUSINTROSPECTION_H
