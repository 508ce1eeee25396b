'use strict';
require('./golden_scenes').goldenTests('menu');
