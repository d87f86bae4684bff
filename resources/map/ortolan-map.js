// The world map of the astro-cartography window: country borders from the
// Natural Earth data beside the program, a layer for the line, and clicks
// reported to the program. Everything is local; nothing is fetched.
(function () {
  'use strict';

  // Web Mercator cannot show the poles; rings are cut just inside its limit.
  var kMaxLat = 85;

  function clampLat(lat) {
    return Math.max(-kMaxLat, Math.min(kMaxLat, lat));
  }

  // The data's rings cross 180° as a jump from +180 to -180. Each point is
  // moved by whole turns to lie next to the one before, so a ring stays in
  // one piece (Fiji, Chukotka); a ring that goes once round a pole
  // (Antarctica) is closed along the map's edge instead of across the map.
  function unwrapRing(ring) {
    var out = [];
    var shift = 0;
    for (var i = 0; i < ring.length; ++i) {
      var lon = ring[i][0] + shift;
      if (out.length) {
        var prev = out[out.length - 1][0];
        while (lon - prev > 180) { lon -= 360; shift -= 360; }
        while (lon - prev < -180) { lon += 360; shift += 360; }
      }
      out.push([lon, clampLat(ring[i][1])]);
    }
    if (out.length > 1) {
      var first = out[0];
      var last = out[out.length - 1];
      if (Math.abs(last[0] - first[0]) > 180) {
        var edge = first[1] < 0 ? -kMaxLat : kMaxLat;
        out.push([last[0], edge], [first[0], edge], [first[0], first[1]]);
      }
    }
    return out;
  }

  function unwrapGeometry(geometry) {
    var type = geometry.getType();
    if (type === 'Polygon') {
      geometry.setCoordinates(geometry.getCoordinates().map(unwrapRing));
    } else if (type === 'MultiPolygon') {
      geometry.setCoordinates(geometry.getCoordinates().map(function (polygon) {
        return polygon.map(unwrapRing);
      }));
    }
    geometry.transform('EPSG:4326', 'EPSG:3857');
  }

  function worldFeatures() {
    if (!window.OrtolanWorld)
      return [];
    // The countries only: the data's "land" object is one shape of all land,
    // whose fill, drawn over the countries, would hide every border.
    var features = new ol.format.TopoJSON({ layers: ['countries'] }).readFeatures(window.OrtolanWorld);
    features.forEach(function (f) { unwrapGeometry(f.getGeometry()); });
    return features;
  }

  // The largest step in longitude (degrees) between neighbouring points of
  // the borders, leaving out the closing run along the map's edge: a band
  // across the map would show as a step near 360.
  function largestBorderStep(source) {
    var worst = 0;
    var width = 2 * 20037508.342789244;
    var edgeY = ol.proj.fromLonLat([0, kMaxLat])[1] - 1;
    source.getFeatures().forEach(function (f) {
      var g = f.getGeometry();
      var polygons = g.getType() === 'Polygon' ? [g.getCoordinates()] : g.getCoordinates();
      polygons.forEach(function (polygon) {
        polygon.forEach(function (ring) {
          for (var i = 1; i < ring.length; ++i) {
            if (Math.abs(ring[i][1]) >= edgeY && Math.abs(ring[i - 1][1]) >= edgeY)
              continue;
            worst = Math.max(worst, Math.abs(ring[i][0] - ring[i - 1][0]) * 360 / width);
          }
        });
      });
    });
    return worst;
  }

  // Line points cross 180° the same way: keep each next to the one before.
  function unwrapLine(points) {
    var width = 2 * 20037508.342789244;
    var out = [];
    for (var i = 0; i < points.length; ++i) {
      var x = points[i][0];
      if (out.length) {
        var prev = out[out.length - 1][0];
        while (x - prev > width / 2) x -= width;
        while (x - prev < -width / 2) x += width;
      }
      out.push([x, points[i][1]]);
    }
    return out;
  }

  // Grid labels: whole degrees, or degrees and minutes between them.
  function lonLabel(lon) {
    // The grid repeats east and west of the world: 270° east is 90° west.
    lon = lonInRange(lon);
    var a = Math.abs(lon);
    var d = Math.floor(a + 1e-9);
    var m = Math.round((a - d) * 60);
    if (m === 60) { d += 1; m = 0; }
    var text = m ? d + '\u00B0' + (m < 10 ? '0' : '') + m + '\u2032' : d + '\u00B0';
    // The program puts its language's letters into the page with the bridge script.
    var directions = window.OrtolanDirections || { east: 'E', west: 'W' };
    // 0° and 180° lie on neither side.
    if (a < 1e-9 || Math.abs(a - 180) < 1e-9)
      return text;
    return lon > 0 ? text + ' ' + directions.east : text + ' ' + directions.west;
  }

  function lonInRange(lon) {
    return ((lon + 180) % 360 + 360) % 360 - 180;
  }

  // options: target, lon, lat, zoom, lines (vector source of the line),
  // marker (true: mark the centre as the place shown).
  function create(options) {
    var borders = new ol.source.Vector({ features: worldFeatures(), wrapX: true });
    var land = new ol.style.Style({
      fill: new ol.style.Fill({ color: '#f3efe2' }),
      stroke: new ol.style.Stroke({ color: '#8a7f6a', width: 0.8 })
    });
    var lineStyle = new ol.style.Style({
      stroke: new ol.style.Stroke({ color: '#b0006a', width: 3 })
    });
    var markerSource = new ol.source.Vector();
    if (options.marker) {
      markerSource.addFeature(new ol.Feature(new ol.geom.Point(ol.proj.fromLonLat([options.lon, options.lat]))));
    }
    var marker = new ol.style.Style({
      image: new ol.style.Circle({
        radius: 6,
        fill: new ol.style.Fill({ color: 'rgba(176,0,106,0.25)' }),
        stroke: new ol.style.Stroke({ color: '#b0006a', width: 2 })
      })
    });
    var map = new ol.Map({
      target: options.target,
      layers: [
        new ol.layer.Vector({ source: borders, style: land }),
        new ol.layer.Graticule({
          strokeStyle: new ol.style.Stroke({ color: 'rgba(60,80,110,0.25)', width: 0.6 }),
          showLabels: true,
          lonLabelFormatter: lonLabel,
          wrapX: true
        }),
        new ol.layer.Vector({ source: options.lines, style: lineStyle }),
        new ol.layer.Vector({ source: markerSource, style: marker })
      ],
      view: new ol.View({
        center: ol.proj.fromLonLat([options.lon, options.lat]),
        zoom: options.zoom,
        // Borders are the finest detail there is offline.
        maxZoom: 7
      }),
      controls: ol.control.defaults.defaults({ attribution: false }).extend([new ol.control.ScaleLine()])
    });
    map.on('singleclick', function (event) {
      var lonLat = ol.proj.toLonLat(event.coordinate);
      var message = lonInRange(lonLat[0]).toFixed(5) + ',' + lonLat[1].toFixed(5);
      markerSource.clear();
      markerSource.addFeature(new ol.Feature(new ol.geom.Point(ol.proj.fromLonLat(lonLat))));
      if (typeof OrtolanReport === 'function')
        OrtolanReport(message);
    });
    map.ortolanBorders = borders;
    return map;
  }

  window.OrtolanMap = {
    create: create,
    unwrapLine: unwrapLine,
    lonLabel: lonLabel,
    largestBorderStep: largestBorderStep
  };
})();
